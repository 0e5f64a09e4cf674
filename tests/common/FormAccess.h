#pragma once

// The window's controls as the learner sees them, found by their names.

#include "EntryGrid.h"
#include "TForm1.h"
#include "TMemo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextBlock>

inline QWidget* FormControl(const TForm1& form, const QString& name)
{
    return form.findChild<QWidget*>(name);
}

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

// What the row's learner cells show, in column order.
inline QStringList FormLearnerTexts(const TForm1& form, int row)
{
    QStringList texts;
    for (const QLineEdit* cell : FormLearnerCells(form, row))
        texts << cell->text();
    return texts;
}

inline QPushButton* FormCheckButton(const TForm1& form)
{
    return form.findChild<QPushButton*>(QStringLiteral("Button2"));
}

inline TMemo* FormPanel(const TForm1& form)
{
    return form.findChild<TMemo*>(QStringLiteral("Memo1"));
}

// The panel's lines from line 0, as displayed.
inline QStringList FormPanelLines(const TForm1& form)
{
    QStringList lines;
    for (QTextBlock block = FormPanel(form)->document()->firstBlock(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}
