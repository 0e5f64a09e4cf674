/*
 * Builds the Qt application, shows one form and returns the event loop's result as exit status.
 */
#include "ApplicationSetup.h"
#include "ShowWindow.h"
#include "TForm1.h"
#include "TNoDisplayGuard.h"

#include <QApplication>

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
    // Qt keeps references to qtArgc and qtArgv, so both must outlive application.
    QApplication application(qtArgc, qtArgv.data());
    // From here a fatal message no longer gets reported as a display failure.
    noDisplay.reset();
    SetUpApplication(application);

    TForm1 form;
    ShowWindow(form);
    return QApplication::exec();
}
