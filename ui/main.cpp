#include "ApplicationTitle.h"
#include "TForm1.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

int main(int argc, char* argv[])
{
    // The program takes no arguments: Qt sees only the program's name.
    int qtArgc = 1;
    char fallbackName[] = "euklid";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationName(ApplicationTitle(QApplication::applicationFilePath()));
    QGuiApplication::setDesktopFileName(QStringLiteral(EUKLID_APP_ID));
    QIcon icon;
    for (const char* size : {"48x48"}) {
        // Read as PNG outright: detecting the format loads and asks every image format plugin.
        QImageReader reader(QStringLiteral(":/icons/%1/" EUKLID_APP_ID ".png").arg(QLatin1String(size)), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);

    TForm1 form;
    form.show();
    return QApplication::exec();
}
