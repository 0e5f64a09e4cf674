#include "TEdit.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QInputMethodEvent>

#include <limits>

namespace {

// An entry cell as assistive technology reads it: as Qt's own line edit but for the runs of text
// attributes, which Qt tells as empty. Screen readers take that for a text that ends a character
// early, and speak a cell's selected number without its last digit.
class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit TEditAccessible(TEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Edit()->isReadOnly();
        state.editable = !Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? Edit()->text() : QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString& text) override
    {
        if (type == QAccessible::Value && !Edit()->isReadOnly())
            Edit()->setText(text);
        else if (type != QAccessible::Value)
            QAccessibleWidget::setText(type, text);
    }

    // The whole text is one run: a cell has no attributes of its own.
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !Edit()->hasSelectedText())
            return;
        *startOffset = Edit()->selectionStart();
        *endOffset = Edit()->selectionEnd();
    }

    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int /*selectionIndex*/) override { Edit()->deselect(); }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            Edit()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return Edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QString text = Edit()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        // From the first character in sight, as a text longer than the cell scrolls sideways.
        const QFontMetrics metrics = Edit()->fontMetrics();
        const QRect contents = Edit()->contentsRect().marginsRemoved(Edit()->textMargins());
        const int firstShown = Edit()->cursorPositionAt(contents.topLeft());
        const int left = contents.left() + metrics.horizontalAdvance(text.mid(firstShown, offset - firstShown));
        const QRect local(left, contents.top(), metrics.horizontalAdvance(text.at(offset)), contents.height());
        return {Edit()->mapToGlobal(local.topLeft()), local.size()};
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }

    void scrollToSubstring(int /*startIndex*/, int endIndex) override { Edit()->setCursorPosition(endIndex); }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    // As typing does: nothing in a read-only cell.
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (!Edit()->isReadOnly())
            Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    TEdit* Edit() const { return static_cast<TEdit*>(widget()); }
};

QAccessibleInterface* EditAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String("TEdit"))
        return nullptr;
    return new TEditAccessible(static_cast<TEdit*>(object));
}

} // namespace

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    // Qt keeps one entry however often it is installed, and asks it only for assistive technology.
    QAccessible::installFactory(EditAccessible);
    QAccessible::installActivationObserver(this);
    if (QAccessible::isActive())
        UseCellAccessibleInterface();
    connect(this, &QLineEdit::textChanged, this, &TEdit::DropSelectionBeforeTheText);
}

TEdit::~TEdit()
{
    QAccessible::removeActivationObserver(this);
}

void TEdit::accessibilityActiveChanged(bool active)
{
    if (active)
        UseCellAccessibleInterface();
}

// Qt may have made a plain line edit's interface while the base class was built: dropped, the
// next one asked for is the cell's.
void TEdit::UseCellAccessibleInterface()
{
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(this);
    if (made && !dynamic_cast<TEditAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// Qt's line edit, redoing a one-character selection that was selected leftwards and typed over,
// restores a selection that starts before the text; the next key would take the text with it.
void TEdit::DropSelectionBeforeTheText()
{
    if (hasSelectedText() && selectionStart() < 0)
        deselect();
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // QLineEdit selects by itself only for Tab, Backtab and shortcuts.
    if (event->reason() == Qt::ActiveWindowFocusReason)
        selectAll();
}

void TEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
