#include "ApplicationTitle.h"
#include "TForm1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The program takes no arguments: Qt sees only the program's name.
    int qtArgc = 1;
    char fallbackName[] = "euklid";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationName(ApplicationTitle(QApplication::applicationFilePath()));

    TForm1 form;
    form.show();
    return QApplication::exec();
}
