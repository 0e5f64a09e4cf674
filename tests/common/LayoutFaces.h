#pragma once

#include <QString>

// The faces the layout's fonts come out in. Windows has the faces the layout names; on Linux,
// fontconfig gives Times New Roman's metric twin, and the sans face for MS Sans Serif.
#ifdef Q_OS_WIN
inline const QString SerifFace = QStringLiteral("Times New Roman");
inline const QString WindowFace = QStringLiteral("MS Sans Serif");
#else
inline const QString SerifFace = QStringLiteral("Liberation Serif");
inline const QString WindowFace = QStringLiteral("DejaVu Sans");
#endif
