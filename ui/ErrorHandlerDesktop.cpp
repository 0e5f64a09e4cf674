// The error box on a desktop: shown in a loop of its own, so that the check waits for it.
#include "ErrorBox.h"
#include "ErrorHandler.h"

#include <QMessageBox>
#include <QWidget>

#include <memory>

void ReportError(QWidget* window, const QString& message)
{
    std::unique_ptr<QMessageBox>(NewErrorBox(window, message))->exec();
    // Back to where the learner was, focus included, whatever the window manager does. Only once
    // the box is gone: a compositor may report the closed box active, and Qt's Wayland activation
    // then reads the focus window's platform window, which the box no longer has.
    window->activateWindow();
}
