#include "TMemo.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QTextBlock>
#include <QTextCursor>

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Read-only would otherwise leave only mouse selection; the panel is copied from too.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    setPlainText(QStringLiteral("\n\n\n\n\n"));
}

void TMemo::SetLine(int line, const QString& text)
{
    const QTextBlock block = document()->findBlockByNumber(line);
    // A line rewritten with its own text would still tell a screen reader of two changes.
    if (!block.isValid() || block.text() == text)
        return;
    // Written text must not land inside a selection the learner left.
    Deselect();
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

QStringList TMemo::Lines() const
{
    QStringList lines;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

void TMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    // Kept, as a cell keeps it, for its own context menu and while another window is active.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        Deselect();
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    event->ignore();
}

void TMemo::Deselect()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.clearSelection();
    setTextCursor(cursor);
}
