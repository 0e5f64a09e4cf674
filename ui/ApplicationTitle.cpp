/*
 * Derives the program's display title from its file path.
 */
#include "ApplicationTitle.h"

#include <QFileInfo>

QString ApplicationTitle(const QString& programPath)
{
    const QString name = QFileInfo(programPath).fileName().section(QLatin1Char('.'), 0, 0);
    // EUKLID.EXE gives Euklid; an empty name stays empty.
    return name.left(1) + name.mid(1).toLower();
}
