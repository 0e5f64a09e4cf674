#include "ErrorHandler.h"

#include <QApplication>
#include <QMessageBox>

void HandleException(const std::exception& error, QWidget* window)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    QString::fromUtf8(error.what()) + QLatin1Char('.'), QMessageBox::Ok, window);
    box.exec();
    // Back to where the learner was, focus included, whatever the window manager does.
    window->activateWindow();
}
