// On a desktop, the system's packages give both.
#include "SystemResources.h"

#include <QLibraryInfo>

void AddLayoutFaces()
{
    // Nothing to add: fontconfig answers the layout's face names with their metric twins.
}

QString QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
