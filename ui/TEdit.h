#pragma once

#include <QAccessible>
#include <QLineEdit>

// An entry cell: takes text of any length, and shows its whole text selected when the focus
// comes from the keyboard or from the window becoming active, not from a mouse click.
class TEdit : public QLineEdit, private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);
    ~TEdit() override;
    TEdit(const TEdit&) = delete;
    TEdit& operator=(const TEdit&) = delete;

protected:
    void focusInEvent(QFocusEvent* event) override;
    // Typed text reaches the focused control as an input method's where the platform types
    // through one, as a browser does: Qt's line edit takes it even while read-only.
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void accessibilityActiveChanged(bool active) override;
    void UseCellAccessibleInterface();
    void DropSelectionBeforeTheText();
};
