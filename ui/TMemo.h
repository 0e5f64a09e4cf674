#pragma once

#include <QPlainTextEdit>

// The message panel: a fixed number of lines, each replaced as a whole by its number.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent = nullptr);

    // Replaces the text of line n (from 0) and keeps its line break; a line past the last is
    // ignored.
    void SetLine(int line, const QString& text);
};
