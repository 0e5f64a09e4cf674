// In the browser, the program carries them as resources: Qt for WebAssembly has DejaVu Sans built
// in and no font configuration to name the faces that the desktop's fontconfig names.
#include "SystemResources.h"

#include <QFont>
#include <QFontDatabase>

void AddLayoutFaces()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/faces/LiberationSerif-Regular.ttf"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
}

QString QtTranslationsFolder()
{
    return QStringLiteral(":/i18n");
}
