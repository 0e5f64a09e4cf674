#pragma once

#include <QLineEdit>

// An entry cell: takes text of any length, and shows its whole text selected when the focus
// comes from the keyboard or from the window becoming active, not from a mouse click.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};
