#pragma once

// What a learner does at the window: bring it up, type into the cells, press Check.

#include "ChosenDraw.h"
#include "DesktopWait.h"
#include "FormAccess.h"
#include "TForm1.h"

#include <QLineEdit>
#include <QStringList>
#include <QtTest>

#include <memory>

// Shows the window and waits until it is the active one; false if it never became active.
[[nodiscard]] inline bool ShowActive(TForm1& form)
{
    form.show();
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form, DesktopWaitMs());
}

// The window on the pair drawn first, then second, shown and active; null if it never became active.
inline std::unique_ptr<TForm1> OpenForm(int first, int second)
{
    auto form = std::make_unique<TForm1>(ChosenDraw(first, second));
    if (!ShowActive(*form))
        return nullptr;
    return form;
}

// As a learner does it: select what is there, delete it, type the new text.
inline void TypeInto(QLineEdit* cell, const QString& text)
{
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(cell, Qt::Key_Delete);
    QTest::keyClicks(cell, text);
}

// One text for each of the row's learner cells, in column order.
inline void TypeRow(const TForm1& form, int row, const QStringList& texts)
{
    const QList<QLineEdit*> cells = FormLearnerCells(form, row);
    QCOMPARE(texts.size(), cells.size());
    for (qsizetype i = 0; i < cells.size(); ++i)
        TypeInto(cells[i], texts[i]);
}

inline void ClickCheck(const TForm1& form)
{
    QTest::mouseClick(FormCheckButton(form), Qt::LeftButton);
}
