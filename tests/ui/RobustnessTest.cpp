// Whatever the learner types, pastes or clicks, the window neither breaks nor loses the exercise.
#include "DesktopWait.h"
#include "ErrorBox.h"
#include "FormAccess.h"
#include "LearnerActions.h"
#include "TForm1.h"
#include "WorkedGames.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <optional>

// Puts the exercise window through oversized pastes, hundreds of wrong checks, clicks after the
// end and repeated error boxes, and compares both the cells and the exercise's own state
// afterwards. Each test opens its own window into FForm and works on it through the helpers that
// find cells and type rows. Where a check may bring up the error box, it is pressed through
// ClickCheckConfirming, whose result is empty when no box appeared. ActiveRow measures progress:
// it stays at 1 while row 1 is unsolved and ends one past the last row.
class RobustnessTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void hugePaste_data();
    void hugePaste();
    void openedRowsTakeHugePastes();
    void manyClicksOnAWrongRow();
    void clicksAfterTheFinishDoNothing_data();
    void clicksAfterTheFinishDoNothing();
    void errorBoxAgainAndAgain();

private:
    void Finish(const TGameRows& rows);

    std::unique_ptr<TForm1> FForm;
};

// Qt Test calls this after each test function and each data row, failed ones too, so no window or
// entry carries over into the next.
void RobustnessTest::cleanup()
{
    FForm.reset();
}

// Plays a whole game. The rows must go in order, because a right check is what opens the next one.
// A failing QVERIFY leaves only this helper: the test counts as failed, but the caller runs on.
void RobustnessTest::Finish(const TGameRows& rows)
{
    for (int row = 1; row <= rows.size(); ++row) {
        TypeRow(*FForm, row, rows[row - 1]);
        QVERIFY(!ClickCheckConfirming(*FForm));
    }
    QVERIFY(FormCheckButton(*FForm)->isHidden());
}

void RobustnessTest::hugePaste_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<bool>("quotientStays");
    QTest::addColumn<QString>("remainder"); // shown after the click, typed empty

    // 100000 characters with the value 1, so length alone must not bring up the error box. As a
    // quotient it is right for 1234 and 1000 and stays; for 9000 and 3000, where 3 is due, it is
    // erased.
    const QString zerosThenAOne = QString(99999, QLatin1Char('0')) + QLatin1Char('1');
    // 1234 = 1 * 1000 + 234; 9000 = 3 * 3000 + 0
    QTest::newRow("digits") << 1234 << 1000 << QString(100000, QLatin1Char('7')) << true << true << "0";
    QTest::newRow("zeros then a one, quotient 1") << 1234 << 1000 << zerosThenAOne << false << true << "";
    // The remainder left empty counts as 0. That is right here and stays as "0", but wrong where
    // 234 is due, so there it ends empty again. In the "digits" row the error box ends the check
    // before anything is erased, and the 0 remains.
    QTest::newRow("zeros then a one, quotient 3") << 9000 << 3000 << zerosThenAOne << false << false << "0";
    // What is not a number is a wrong answer, erased without a box, and one space among digits is
    // enough for that. The box is for digits alone whose value is too large.
    QTest::newRow("letters") << 1234 << 1000 << QString(100000, QLatin1Char('a')) << false << false << "";
    QTest::newRow("Slovak letters") << 1234 << 1000 << QString(100000, QChar(0x17E)) << false << false << "";
    QTest::newRow("digits and a space") << 1234 << 1000
                                        << QString(50000, QLatin1Char('9')) + QLatin1Char(' ')
            + QString(49999, QLatin1Char('9'))
                                        << false << false << "";
}

void RobustnessTest::hugePaste()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, pasted);
    QFETCH(bool, errorBox);
    QFETCH(bool, quotientStays);
    QFETCH(QString, remainder);

    FForm = OpenForm(first, second);
    QVERIFY(FForm);
    QApplication::clipboard()->setText(pasted);
    QLineEdit* quotient = FormCell(*FForm, 1, 3);
    QTest::mouseClick(quotient, Qt::LeftButton);
    QTest::keyClick(quotient, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(quotient->text().size(), pasted.size()); // nothing cut off

    const std::optional<TErrorBoxSeen> box = ClickCheckConfirming(*FForm);
    QCOMPARE(box.has_value(), errorBox);
    // The entry's beginning shows, however narrow a column the box gives its text.
    if (box)
        QVERIFY(box->Text.startsWith(QLatin1Char('\'') + pasted.left(10)));
    // The failing entry stays for the learner to correct, as does one that reads right.
    QCOMPARE(quotient->text(), quotientStays ? pasted : QString());
    QCOMPARE(FormCell(*FForm, 1, 4)->text(), remainder);
    QCOMPARE(FForm->Exercise().ActiveRow, 1);
}

void RobustnessTest::openedRowsTakeHugePastes()
{
    // Past Qt's usual limit of 32767 characters, in cells opened by a check.
    FForm = OpenForm(1234, 1000);
    QVERIFY(FForm);
    // This has to be the right row for 1234 and 1000, quotient 1 and remainder 234, or row 2 stays
    // locked and takes no paste.
    TypeRow(*FForm, 1, LongGameRows[0]);
    QVERIFY(!ClickCheckConfirming(*FForm));
    const QString pasted(100000, QLatin1Char('7'));
    QApplication::clipboard()->setText(pasted);
    for (QLineEdit* cell : FormLearnerCells(*FForm, 2)) {
        QTest::mouseClick(cell, Qt::LeftButton);
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(cell->text(), pasted);
    }
}

void RobustnessTest::manyClicksOnAWrongRow()
{
    FForm = OpenForm(1234, 1000);
    QVERIFY(FForm);
    QLineEdit* quotient = FormCell(*FForm, 1, 3);
    for (int click = 0; click < 300; ++click) {
        // The text differs at each click, from x0 to x299. The cell must come back empty each
        // time, or the next text would be added to the last.
        QTest::keyClicks(quotient, QStringLiteral("x%1").arg(click));
        QVERIFY(!ClickCheckConfirming(*FForm));
        QVERIFY(quotient->text().isEmpty());
    }
    QCOMPARE(FForm->Exercise().ActiveRow, 1);
    QCOMPARE(FormCell(*FForm, 1, 1)->text(), QStringLiteral("1234"));
    QVERIFY(FormCell(*FForm, 2, 1)->isReadOnly());
}

void RobustnessTest::clicksAfterTheFinishDoNothing_data()
{
    AddWorkedGameRows();
}

void RobustnessTest::clicksAfterTheFinishDoNothing()
{
    QFETCH(TWorkedGame, game);
    const int finished = static_cast<int>(game.Rows.size()) + 1; // the active row once finished

    FForm = OpenForm(game.First, game.Second);
    QVERIFY(FForm);
    Finish(game.Rows);
    QCOMPARE(FForm->Exercise().ActiveRow, finished);
    QCOMPARE(FForm->Exercise().Dividend, game.Gcd);
    QPushButton* button = FormCheckButton(*FForm);
    for (int click = 0; click < 100; ++click) {
        // Where the button was, and the handler itself, as if a click still reached it.
        QTest::mouseClick(FForm.get(), Qt::LeftButton, {}, button->mapTo(FForm.get(), QPoint(30, 15)));
        FForm->Button2Click();
        QTest::keyClick(FForm.get(), Qt::Key_Space);
    }
    QCOMPARE(FForm->Exercise().ActiveRow, finished);
    QCOMPARE(FForm->Exercise().Dividend, game.Gcd);
    // The last step moves the divisor into the dividend and the remainder 0 into the divisor: 9000
    // and 3000 end as 3000 and 0. A further step would have to divide by that 0.
    QCOMPARE(FForm->Exercise().Divisor, 0);
    QVERIFY(button->isHidden());
}

void RobustnessTest::errorBoxAgainAndAgain()
{
    FForm = OpenForm(1234, 1000);
    QVERIFY(FForm);
    QLineEdit* remainder = FormCell(*FForm, 1, 4);
    for (int attempt = 0; attempt < 30; ++attempt) {
        // Starts one past the largest 32-bit integer, 2147483648, and grows a digit longer each
        // time: attempt 1 gives 2147491567 and a 5, so 21474915675. As no two entries are alike,
        // the message compared below must come from this attempt's box.
        const QString tooLarge = QString::number(2147483648LL + attempt * 7919LL) + QString(attempt, QLatin1Char('5'));
        // Replaces the entry that the attempt before left in the cell; typed keys would be added
        // to it.
        remainder->setText(tooLarge);
        const std::optional<TErrorBoxSeen> box = ClickCheckConfirming(*FForm);
        QVERIFY(box);
        QCOMPARE(box->Text, QStringLiteral("'%1' is not a valid integer value.").arg(tooLarge));
        QCOMPARE(remainder->text(), tooLarge);
        QCOMPARE(FForm->Exercise().ActiveRow, 1);
    }
    // The desktop hands activation back some time after the box closes, and focusWidget is null
    // while no window of the program is active, so the wait comes before the focus is compared.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), FForm.get(), DesktopWaitMs());
    QCOMPARE(QApplication::focusWidget(), FormCheckButton(*FForm));
}

QTEST_MAIN(RobustnessTest)
#include "RobustnessTest.moc"
