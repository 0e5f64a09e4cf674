#include "ApplicationSetup.h"

#include "ApplicationTitle.h"
#include "QtTranslation.h"
#include "SystemResources.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

void SetUpApplication(QApplication& application)
{
    QApplication::setApplicationName(ApplicationTitle(QApplication::applicationFilePath()));
    QGuiApplication::setDesktopFileName(QStringLiteral(EUKLID_APP_ID));
    AddLayoutFaces();
    InstallQtTranslation(application);
    // Read as PNG outright: detecting the format loads and asks every image format plugin.
    QImageReader icon(QStringLiteral(":/icons/48x48/" EUKLID_APP_ID ".png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
}
