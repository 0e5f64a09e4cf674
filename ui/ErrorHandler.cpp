#include "ErrorHandler.h"

#include <QApplication>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

// A word wider than a message box lays its lines out would widen the box past the screen and
// still be cut off: it is shortened in the middle, so that both of its ends show. The box wraps
// its text at half the screen, or 500 pixels, beside its icon and within its margins.
QString WithLongWordsShortened(const QString& message, const QMessageBox& box)
{
    const QMargins margins = box.layout()->contentsMargins();
    const int beside = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box)
        + box.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &box);
    const int widest
        = std::min(500, box.screen()->availableGeometry().width() / 2) - margins.left() - margins.right() - beside;
    QStringList words = message.split(QLatin1Char(' '));
    for (QString& word : words)
        word = box.fontMetrics().elidedText(word, Qt::ElideMiddle, widest);
    return words.join(QLatin1Char(' '));
}

} // namespace

void ReportError(QWidget* window, const QString& message)
{
    const QString sentence = message + QLatin1Char('.');
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), sentence, QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    // Such as a pasted run of digits; the whole message is then in the box's details.
    const QString shown = WithLongWordsShortened(sentence, box);
    if (shown != sentence) {
        box.setText(shown);
        box.setDetailedText(sentence);
    }
    box.exec();
    // Back to where the learner was, focus included, whatever the window manager does.
    window->activateWindow();
}
