#pragma once

// The window's controls as the learner sees them, found by their names.

#include "EntryGrid.h"
#include "TForm1.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextBlock>

inline QLineEdit* FormCell(const TForm1& form, int row, int column)
{
    return form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(CellNumber(row, column)));
}

inline QList<QLineEdit*> FormLearnerCells(const TForm1& form, int row)
{
    QList<QLineEdit*> cells;
    for (int column = FirstLearnerColumn(row); column <= ColumnCount; ++column)
        cells << FormCell(form, row, column);
    return cells;
}

inline QPushButton* FormCheckButton(const TForm1& form)
{
    return form.findChild<QPushButton*>(QStringLiteral("Button2"));
}

inline QPlainTextEdit* FormPanel(const TForm1& form)
{
    return form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
}

// The panel's lines from line 0, as displayed.
inline QStringList FormPanelLines(const TForm1& form)
{
    QStringList lines;
    for (QTextBlock block = FormPanel(form)->document()->firstBlock(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}
