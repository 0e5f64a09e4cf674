// The error box in the browser: the page's one event loop is the browser's, so the box is opened
// and the check has returned before the learner confirms it. Open, it keeps the window from input
// as the desktop's box does; closed, Qt gives the window back its focus, on Skontroluj, itself:
// the browser has no window manager to take it elsewhere.
#include "ErrorBox.h"
#include "ErrorHandler.h"

#include <QMessageBox>

void ReportError(QWidget* window, const QString& message)
{
    QMessageBox* box = NewErrorBox(window, message);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
