#include "TEdit.h"

#include <QFocusEvent>

#include <limits>

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
}

void TEdit::SetEditable(bool editable)
{
    // Lifted only where the learner types: Qt lays a cell's text out again for a new limit.
    if (editable)
        setMaxLength(std::numeric_limits<int>::max());
    setReadOnly(!editable);
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // QLineEdit selects by itself only for Tab, Backtab and shortcuts.
    if (event->reason() == Qt::ActiveWindowFocusReason)
        selectAll();
}
