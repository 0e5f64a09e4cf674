// The window as it opens: its caption, place and colours, the exercise shown, the focus order, and
// scrolling when it is made smaller.
#include "TForm1.h"
#include "ChosenDraw.h"
#include "DesktopWait.h"
#include "FormAccess.h"
#include "LearnerActions.h"
#include "PanelTexts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

// Checks the window before the learner has done anything, and how it answers to Tab and to
// resizing. A fresh window is made for each test from two chosen draws in place of random ones, so
// the numbers shown are known beforehand. The tests of place and scroll bars first wait until the
// window is exposed, and the one of the Tab order until it is active, since geometry and focus are
// settled only then. Cells are addressed by row and column, or by object names numbered along the
// rows.
const QString Caption = QStringLiteral("Euklidov algoritmus na hľadanie najväčšieho spoločného deliteľa");

} // namespace

class TForm1Test : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void startingState_data();
    void startingState();
    void tabOrder();
    void scrollBarsOnSmallWindow();

private:
    std::unique_ptr<TForm1> FForm;
};

void TForm1Test::init()
{
    // Any pair; those that change what the window shows at start are chosen in startingState.
    FForm = std::make_unique<TForm1>(ChosenDraw(1234, 1000));
}

void TForm1Test::cleanup()
{
    FForm.reset();
}

void TForm1Test::window()
{
    QCOMPARE(FForm->objectName(), QStringLiteral("Form1"));
    QCOMPARE(FForm->windowTitle(), Caption);
    QVERIFY(!FForm->isVisible()); // nothing is seen before it is shown
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get(), DesktopWaitMs()));
    // The frame's size includes the title bar and borders that the desktop adds, so it can be
    // compared only once the window is on screen.
    QCOMPARE(FForm->frameGeometry(), QRect(192, 114, 696, 578));
    QCOMPARE(FForm->palette().color(QPalette::Window), FForm->palette().color(QPalette::Button));
}

void TForm1Test::startingState_data()
{
    QTest::addColumn<int>("firstDraw");
    QTest::addColumn<int>("secondDraw");
    QTest::addColumn<QString>("first");  // shown in Edit1
    QTest::addColumn<QString>("second"); // shown in Edit2
    QTest::newRow("larger first") << 1234 << 1000 << "1234"
                                  << "1000";
    // The larger number becomes the dividend whatever the order drawn: 1000 and 9999 are shown as
    // 9999 and 1000.
    QTest::newRow("smaller first") << 1000 << 9999 << "9999"
                                   << "1000";
    QTest::newRow("equal numbers") << 5321 << 5321 << "5321"
                                   << "5321";
}

void TForm1Test::startingState()
{
    QFETCH(int, firstDraw);
    QFETCH(int, secondDraw);
    QFETCH(QString, first);
    QFETCH(QString, second);

    // Replaces the window from init, which is destroyed once the new one has been made.
    FForm = std::make_unique<TForm1>(ChosenDraw(firstDraw, secondDraw));
    QCOMPARE(FormCell(*FForm, 1, 1)->text(), first);
    QCOMPARE(FormCell(*FForm, 1, 2)->text(), second);
    QCOMPARE(FForm->Exercise().ActiveRow, 1);
    for (int row = 1; row <= RowCount; ++row) {
        for (int column = 1; column <= ColumnCount; ++column) {
            const QLineEdit* edit = FormCell(*FForm, row, column);
            // Only Edit3 and Edit4, row 1's quotient and remainder, take typing.
            QCOMPARE(edit->isReadOnly(), row != 1 || column < 3);
            // Locked cells take the focus too, by click and by Tab; tabOrder relies on it.
            QCOMPARE(edit->focusPolicy(), Qt::StrongFocus);
            if (row > 1 || column > 2)
                QVERIFY(edit->text().isEmpty());
        }
    }
    QVERIFY(FormPanel(*FForm)->isReadOnly());
    QCOMPARE(FormPanelLines(*FForm),
             (QStringList{QString(), QString::fromUtf8(StartInstruction), QString::fromUtf8(StartPrompt), QString(),
                          QString(), QString()}));
    QVERIFY(!FForm->findChild<QLabel*>(QStringLiteral("Label4"))->text().isEmpty());
}

void TForm1Test::tabOrder()
{
    QVERIFY(ShowActive(*FForm));
    QStringList expected{QStringLiteral("Edit1"), QStringLiteral("Button2")};
    // Starts at 2 because Edit1 already stands before the button, which comes second in the order.
    for (int number = 2; number <= CellCount; ++number)
        expected << QStringLiteral("Edit%1").arg(number);
    expected << QStringLiteral("Memo1") << QStringLiteral("Edit1");

    QStringList visited{QApplication::focusWidget()->objectName()};
    // Starts at 1 because the first entry is the focus before any Tab. The last Tab, from the
    // panel, must lead back to Edit1.
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    // Tab left the panel instead of writing into it.
    QVERIFY(!FormPanel(*FForm)->toPlainText().contains(QLatin1Char('\t')));
}

void TForm1Test::scrollBarsOnSmallWindow()
{
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get(), DesktopWaitMs()));
    auto* area = FForm->findChild<QScrollArea*>();
    // The scroll area must not be a Tab stop of its own, which would add a step to the order.
    QCOMPARE(area->focusPolicy(), Qt::NoFocus);
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());

    FForm->resize(400, 300);
    QTRY_VERIFY_WITH_TIMEOUT(area->horizontalScrollBar()->isVisible(), DesktopWaitMs());
    QVERIFY(area->verticalScrollBar()->isVisible());
    // The last cell keeps its place and size although it now lies outside the 400 by 300 window:
    // the content is scrolled, not squeezed.
    QCOMPARE(FormCell(*FForm, 7, 4)->geometry(), QRect(416, 464, 73, 27));

    // Too narrow but high enough: the horizontal bar takes some of the height, and even so the
    // vertical one must go away.
    FForm->resize(664, 578);
    QTRY_VERIFY_WITH_TIMEOUT(area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible(),
                             DesktopWaitMs());
}

QTEST_MAIN(TForm1Test)
#include "TForm1Test.moc"
