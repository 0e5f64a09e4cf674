#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// The message panel: a fixed number of lines, each replaced as a whole by its number.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent = nullptr);

    // Replaces the text of line n (from 0) and keeps its line break; a line past the last is
    // ignored.
    void SetLine(int line, const QString& text);
    // Every line, from line 0.
    QStringList Lines() const;

protected:
    // A selection shows only while the panel has the focus, as in an entry cell.
    void focusOutEvent(QFocusEvent* event) override;
    // Typed text reaches the focused control as an input method's where the platform types
    // through one, as a browser does: the panel, selectable, would take it.
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void Deselect();
};
