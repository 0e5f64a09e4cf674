// An entry cell: a locked one looks like an open one, and the focus selects its text only when it
// comes from the keyboard or the window.
#include "ChosenDraw.h"
#include "DesktopWait.h"
#include "FormAccess.h"
#include "LearnerActions.h"
#include "TForm1.h"
#include "TMemo.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

#include <memory>

class TEditTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readOnlyCellsLookEditable();
    void selectionOnFocus();
    void typedAsAnInputMethodTypes_data();
    void typedAsAnInputMethodTypes();
    void typingAfterARedoIsKept_data();
    void typingAfterARedoIsKept();

private:
    std::unique_ptr<TForm1> FForm;
};

void TEditTest::init()
{
    FForm = std::make_unique<TForm1>(ChosenDraw(1234, 1000));
}

void TEditTest::cleanup()
{
    FForm.reset();
}

void TEditTest::readOnlyCellsLookEditable()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get(), DesktopWaitMs()));
    FForm->setFocus(); // no cell may show the focus
    QLineEdit* locked = FormCell(*FForm, 1, 1);
    QLineEdit* open = FormCell(*FForm, 1, 3);
    QVERIFY(locked->isReadOnly() && !open->isReadOnly());
    open->setText(locked->text());
    open->deselect();
    locked->deselect();
    QCOMPARE(locked->grab().toImage(), open->grab().toImage());

    // The panel, read-only, uses the same base and text colours as a cell.
    const TMemo* memo = FormPanel(*FForm);
    QCOMPARE(memo->viewport()->palette().color(QPalette::Base), open->palette().color(QPalette::Base));
    QCOMPARE(memo->palette().color(QPalette::Text), open->palette().color(QPalette::Text));
    QCOMPARE(memo->frameShape(), QFrame::StyledPanel);
}

void TEditTest::typedAsAnInputMethodTypes_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("after");
    QTest::newRow("locked cell") << 1 << QStringLiteral("1234");
    QTest::newRow("open cell") << 3 << QStringLiteral("7");
}

void TEditTest::typedAsAnInputMethodTypes()
{
    // As a browser types: the text comes as an input method's, committed.
    QFETCH(int, column);
    QFETCH(QString, after);
    QVERIFY(ShowActive(*FForm));
    QLineEdit* cell = FormCell(*FForm, 1, column);
    cell->setFocus(Qt::TabFocusReason);
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("7"));
    QApplication::sendEvent(cell, &typed);
    QCOMPARE(cell->text(), after);
}

void TEditTest::selectionOnFocus()
{
    QVERIFY(ShowActive(*FForm));
    QLineEdit* first = FormCell(*FForm, 1, 1);
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(first->selectedText(), QStringLiteral("1234"));

    // Clicked into: the caret goes where the click was, nothing is selected.
    QLineEdit* second = FormCell(*FForm, 1, 2);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(40, 13));
    QCOMPARE(QApplication::focusWidget(), second);
    QVERIFY(second->selectedText().isEmpty());
    QVERIFY(first->selectedText().isEmpty()); // a selection shows only with the focus

    // Tabbed into: the whole text is selected, read-only or not.
    QTest::keyClick(second, Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(first->selectedText(), QStringLiteral("1234"));
}

void TEditTest::typingAfterARedoIsKept_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("Ctrl+Z, Ctrl+Shift+Z") << true;
    QTest::newRow("the menu's Undo and Redo") << false;
}

// A digit typed over another selected leftwards, undone and redone: the next digit joins it.
void TEditTest::typingAfterARedoIsKept()
{
    QFETCH(bool, byKeys);
    QLineEdit* cell = FormCell(*FForm, 1, 3);
    QTest::keyClicks(cell, "5");
    QTest::keyClick(cell, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(cell, "7");
    if (byKeys) {
        QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell->text(), QStringLiteral("5"));
        QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        cell->undo();
        cell->redo();
    }
    QCOMPARE(cell->text(), QStringLiteral("7"));
    QTest::keyClicks(cell, "8");
    QCOMPARE(cell->text(), QStringLiteral("78"));
}

QTEST_MAIN(TEditTest)
#include "TEditTest.moc"
