#include "ApplicationTitle.h"
#include "QtTranslation.h"
#include "TForm1.h"
#include "TNoDisplayGuard.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <array>
#include <optional>
#include <string>

int main(int argc, char* argv[])
{
    // The program takes no arguments: Qt sees only the program's name.
    int qtArgc = 1;
    std::string fallbackName = "euklid";
    std::array<char*, 2> qtArgv{argc > 0 && argv[0] ? argv[0] : fallbackName.data(), nullptr};
    std::optional<TNoDisplayGuard> noDisplay(std::in_place);
    QApplication application(qtArgc, qtArgv.data());
    noDisplay.reset();
    QApplication::setApplicationName(ApplicationTitle(QApplication::applicationFilePath()));
    QGuiApplication::setDesktopFileName(QStringLiteral(EUKLID_APP_ID));
    InstallQtTranslation(application);
    // Read as PNG outright: detecting the format loads and asks every image format plugin.
    QImageReader icon(QStringLiteral(":/icons/48x48/" EUKLID_APP_ID ".png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));

    TForm1 form;
    form.show();
    return QApplication::exec();
}
