#include "ErrorBox.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace {

// The width the box gives its text when the text has to wrap: the box is then half the screen
// wide, or 500 pixels, and the text takes what the box's margins and the columns Qt puts before it
// (the icon, an indent on some versions) leave. Measured on the box laid out at that width.
int WrappedTextWidth(QMessageBox& box)
{
    box.resize(std::min(500, box.screen()->availableGeometry().width() / 2), box.height());
    box.layout()->activate();
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->width();
}

// A word wider than the box's text would widen the box past the screen and still be cut off: it
// is shortened in the middle, so that both of its ends show.
QString WithLongWordsShortened(const QString& message, const QFontMetrics& metrics, int widest)
{
    QStringList words = message.split(QLatin1Char(' '));
    for (QString& word : words)
        word = metrics.elidedText(word, Qt::ElideMiddle, widest);
    return words.join(QLatin1Char(' '));
}

// Orca shows an alert in braille by its name, and leaves a label the name holds out of its speech:
// named by its message, the box is shown on the display and still read once. Windows' screen
// readers read a dialog's name and then its text, so there the box keeps its title.
void NameBoxForScreenReaders(QMessageBox& box)
{
#ifndef Q_OS_WIN
    box.setAccessibleName(box.text());
#else
    Q_UNUSED(box)
#endif
}

} // namespace

QMessageBox* NewErrorBox(QWidget* window, const QString& message)
{
    const QString sentence = message + QLatin1Char('.');
    auto* box
        = new QMessageBox(QMessageBox::Critical, QApplication::applicationName(), QString(), QMessageBox::Ok, window);
    box->setTextFormat(Qt::PlainText);
    // Measured while the box holds no text, which would widen it.
    const int widest = WrappedTextWidth(*box);
    // Such as a pasted run of digits; the whole message is then in the box's details.
    const QString shown = WithLongWordsShortened(sentence, box->fontMetrics(), widest);
    box->setText(shown);
    if (shown != sentence)
        box->setDetailedText(sentence);
    NameBoxForScreenReaders(*box);
    return box;
}
