#include "TEdit.h"

#include <QFocusEvent>

#include <limits>

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // QLineEdit selects by itself only for Tab, Backtab and shortcuts.
    if (event->reason() == Qt::ActiveWindowFocusReason)
        selectAll();
}
