// The error box in the browser: the page's one event loop is the browser's, so the box is opened
// and the check has returned before the learner confirms it. Open, it keeps the window from input
// as the desktop's box does.
#include "ErrorBox.h"
#include "ErrorHandler.h"

#include <QMessageBox>
#include <QWidget>

void ReportError(QWidget* window, const QString& message)
{
    QMessageBox* box = NewErrorBox(window, message);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Back to where the learner was, focus included.
    QObject::connect(box, &QDialog::finished, window, [window] { window->activateWindow(); });
    box->open();
}
