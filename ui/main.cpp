#include "ApplicationTitle.h"
#include "TForm1.h"

#include <QApplication>
#include <QIcon>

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
    for (const char* size : {"48x48", "256x256"})
        icon.addFile(QStringLiteral(":/icons/%1/" EUKLID_APP_ID ".png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);

    TForm1 form;
    form.show();
    return QApplication::exec();
}
