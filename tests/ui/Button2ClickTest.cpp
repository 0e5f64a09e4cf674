// The Check button as a learner uses it: typing, clicking, the keyboard and the error box.
#include "DesktopWait.h"
#include "ErrorBox.h"
#include "EuclidOracle.h"
#include "FormAccess.h"
#include "LearnerActions.h"
#include "PanelTexts.h"
#include "RowTexts.h"
#include "TForm1.h"
#include "WorkedGames.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

// The rows as Euclid's algorithm gives them, to hold the worked games against.
TGameRows OracleRows(int first, int second)
{
    TGameRows rows;
    const std::vector<TDivision> divisions = EuclidDivisions(first, second);
    for (std::size_t i = 0; i < divisions.size(); ++i) {
        QStringList texts;
        for (const std::string& text : RightRowTexts(divisions[i], static_cast<int>(i) + 1))
            texts << QString::fromStdString(text);
        rows << texts;
    }
    return rows;
}

QStringList PanelAfterOpening(int row)
{
    return {QString(),
            QString::fromUtf8(OpenRowInstruction(row)),
            QStringLiteral("Potom stlačte Skontroluj"),
            QString(),
            QString(),
            QString()};
}

QStringList PanelAfterTheFinish(const QString& result)
{
    return {QString(), QStringLiteral("Výborne!"), result, QString(), QString(), QString()};
}

} // namespace

class Button2ClickTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void wholeExercisePlayedRight_data();
    void wholeExercisePlayedRight();
    void drawnExercisesPlayedRight();
    void mistakesInTheFirstRow_data();
    void mistakesInTheFirstRow();
    void mistakesInTheSecondRow_data();
    void mistakesInTheSecondRow();
    void lockedAndUnopenedCellsTakeNoTyping();
    void enterInACellDoesNotCheck();
    void enterAndSpaceOnTheButtonCheck_data();
    void enterAndSpaceOnTheButtonCheck();
    void finishingClickLeavesNoFocus();
    void conversionErrorBox();
    void sameTextKeepsCaretAndSelection();

private:
    void PlayRight(const TGameRows& rows, const QString& result);

    std::unique_ptr<TForm1> FForm;
};

void Button2ClickTest::cleanup()
{
    FForm.reset();
}

// Types every row right and checks it, following the window from row to row up to the praise.
void Button2ClickTest::PlayRight(const TGameRows& rows, const QString& result)
{
    for (int row = 1; row <= rows.size(); ++row) {
        TypeRow(*FForm, row, rows[row - 1]);
        ClickCheck(*FForm);
        QCOMPARE(FormLearnerTexts(*FForm, row), rows[row - 1]);
        for (const QLineEdit* cell : FormLearnerCells(*FForm, row))
            QVERIFY(cell->isReadOnly());
        if (row == rows.size())
            break;
        for (int column = 1; column <= ColumnCount; ++column) {
            QVERIFY(!FormCell(*FForm, row + 1, column)->isReadOnly());
            QVERIFY(FormCell(*FForm, row + 1, column)->text().isEmpty()); // opened, not judged
        }
        QCOMPARE(FormPanelLines(*FForm), PanelAfterOpening(row + 1));
        QVERIFY(FormCheckButton(*FForm)->isVisible());
    }
    QCOMPARE(FormPanelLines(*FForm), PanelAfterTheFinish(result));
    QVERIFY(!FormCheckButton(*FForm)->isVisible());
    QCOMPARE(FForm->Exercise().ActiveRow, rows.size() + 1);
    for (int row = 1; row <= RowCount; ++row) {
        for (int column = 1; column <= ColumnCount; ++column)
            QVERIFY(FormCell(*FForm, row, column)->isReadOnly());
    }
}

void Button2ClickTest::wholeExercisePlayedRight_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<TGameRows>("rows");
    QTest::addColumn<QString>("result");

    QTest::newRow("all seven rows") << 1234 << 1000 << LongGameRows
                                    << "Najväčším spoločným deliteľom čísel 1234 a 1000 je číslo 2.";
    QTest::newRow("equal numbers") << 5321 << 5321 << TGameRows{{"1", "0"}}
                                   << "Najväčším spoločným deliteľom čísel 5321 a 5321 je číslo 5321.";
    QTest::newRow("second divides the first")
        << 9000 << 3000 << TGameRows{{"3", "0"}} << "Najväčším spoločným deliteľom čísel 9000 a 3000 je číslo 3000.";
    QTest::newRow("quotient equal to its remainder")
        << 1001 << 1000 << TGameRows{{"1", "1"}, {"1000", "1", "1000", "0"}}
        << "Najväčším spoločným deliteľom čísel 1001 a 1000 je číslo 1.";
    QTest::newRow("drawn the other way round")
        << 1000 << 9999 << TGameRows{{"9", "999"}, {"1000", "999", "1", "1"}, {"999", "1", "999", "0"}}
        << "Najväčším spoločným deliteľom čísel 9999 a 1000 je číslo 1.";
}

void Button2ClickTest::wholeExercisePlayedRight()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(TGameRows, rows);
    QFETCH(QString, result);
    QCOMPARE(rows, OracleRows(std::max(first, second), std::min(first, second))); // worked out right

    FForm = OpenForm(first, second);
    QVERIFY(FForm);
    PlayRight(rows, result);
}

void Button2ClickTest::drawnExercisesPlayedRight()
{
    // The real draw, several windows: whatever pair it gives plays as Euclid's algorithm says.
    for (int game = 0; game < 8; ++game) {
        FForm = std::make_unique<TForm1>();
        QVERIFY(ShowActive(*FForm));
        const QString firstText = FormCell(*FForm, 1, 1)->text();
        const QString secondText = FormCell(*FForm, 1, 2)->text();
        const int first = firstText.toInt();
        const int second = secondText.toInt();
        QVERIFY(1000 <= second && second <= first && first <= 9999);
        // Plain digits, nothing else.
        QCOMPARE(firstText, QString::number(first));
        QCOMPARE(secondText, QString::number(second));
        const TGameRows rows = OracleRows(first, second);
        QVERIFY(rows.size() <= RowCount);

        PlayRight(rows, QString::fromStdString(FinishSentence(first, second, std::gcd(first, second))));
        // Named, so that the pair can join the worked games above.
        QVERIFY2(!QTest::currentTestFailed(), qPrintable(QStringLiteral("drawn %1 and %2").arg(first).arg(second)));
    }
}

void Button2ClickTest::mistakesInTheFirstRow_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("shown"); // after the click
    QTest::addColumn<int>("activeRow");
    QTest::addColumn<bool>("secondRowOpen");
    QTest::addColumn<QStringList>("right");

    // 1234 = 1 * 1000 + 234
    QTest::newRow("wrong quotient") << 1234 << 1000 << QStringList{"2", "234"} << QStringList{"", "234"} << 1 << false
                                    << QStringList{"1", "234"};
    QTest::newRow("wrong remainder") << 1234 << 1000 << QStringList{"1", "235"} << QStringList{"1", ""} << 1 << false
                                     << QStringList{"1", "234"};
    QTest::newRow("leading zeros") << 1234 << 1000 << QStringList{"001", "0234"} << QStringList{"001", "0234"} << 2
                                   << true << QStringList{"1", "234"};
    QTest::newRow("swapped") << 1234 << 1000 << QStringList{"234", "1"} << QStringList{"", ""} << 1 << false
                             << QStringList{"1", "234"};
    QTest::newRow("non-digits") << 1234 << 1000 << QStringList{"1.", "+234"} << QStringList{"", ""} << 1 << false
                                << QStringList{"1", "234"};
    QTest::newRow("the numbers themselves")
        << 1234 << 1000 << QStringList{"1234", "1000"} << QStringList{"", ""} << 1 << false << QStringList{"1", "234"};
    QTest::newRow("empty") << 1234 << 1000 << QStringList{"", ""} << QStringList{"", ""} << 1 << false
                           << QStringList{"1", "234"};
    // 1001 = 1 * 1000 + 1: the quotient and the remainder are the same number.
    QTest::newRow("quotient equal to its remainder")
        << 1001 << 1000 << QStringList{"1", "1"} << QStringList{"1", "1"} << 2 << true << QStringList{"1", "1"};
    QTest::newRow("one of two equal entries wrong")
        << 1001 << 1000 << QStringList{"2", "1"} << QStringList{"", "1"} << 1 << false << QStringList{"1", "1"};
    // 9000 = 3 * 3000 + 0: an empty remainder reads as the right 0 and finishes the exercise.
    QTest::newRow("empty remainder that is 0")
        << 9000 << 3000 << QStringList{"3", ""} << QStringList{"3", "0"} << 2 << false << QStringList{"3", "0"};
    QTest::newRow("both empty, the remainder 0")
        << 9000 << 3000 << QStringList{"", ""} << QStringList{"", "0"} << 1 << false << QStringList{"3", "0"};
    // 5321 = 1 * 5321 + 0
    QTest::newRow("equal numbers") << 5321 << 5321 << QStringList{"1", "0"} << QStringList{"1", "0"} << 2 << false
                                   << QStringList{"1", "0"};
    QTest::newRow("equal numbers, swapped")
        << 5321 << 5321 << QStringList{"0", "1"} << QStringList{"", ""} << 1 << false << QStringList{"1", "0"};
}

void Button2ClickTest::mistakesInTheFirstRow()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    QFETCH(int, activeRow);
    QFETCH(bool, secondRowOpen);
    QFETCH(QStringList, right);

    FForm = OpenForm(first, second);
    QVERIFY(FForm);
    const QStringList panel = FormPanelLines(*FForm);
    TypeRow(*FForm, 1, typed);
    ClickCheck(*FForm);

    QCOMPARE(FormLearnerTexts(*FForm, 1), shown);
    QCOMPARE(FForm->Exercise().ActiveRow, activeRow);
    for (const QLineEdit* cell : FormLearnerCells(*FForm, 2))
        QCOMPARE(cell->isReadOnly(), !secondRowOpen);
    if (activeRow == 1) {
        QCOMPARE(FormPanelLines(*FForm), panel);
        // Corrected, the row is accepted: the right entry left standing is judged again too.
        TypeRow(*FForm, 1, right);
        ClickCheck(*FForm);
        QCOMPARE(FForm->Exercise().ActiveRow, 2);
    }
}

void Button2ClickTest::mistakesInTheSecondRow_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("shown"); // after the click
    QTest::addColumn<int>("activeRow");
    QTest::addColumn<bool>("thirdRowOpen");
    QTest::addColumn<QString>("panelLine"); // line 1 after the click

    const QString secondRow = QString::fromUtf8(OpenRowInstruction(2));
    const QString thirdRow = QString::fromUtf8(OpenRowInstruction(3));
    // 1234 = 1 * 1000 + 234, then 1000 = 4 * 234 + 64
    const QStringList longFirst{"1", "234"};
    QTest::newRow("three right one wrong") << 1234 << 1000 << longFirst << QStringList{"1000", "234", "4", "65"}
                                           << QStringList{"1000", "234", "4", ""} << 2 << false << secondRow;
    QTest::newRow("row 1 numbers repeated") << 1234 << 1000 << longFirst << QStringList{"1234", "1000", "4", "64"}
                                            << QStringList{"", "", "4", "64"} << 2 << false << secondRow;
    QTest::newRow("shifted a column") << 1234 << 1000 << longFirst << QStringList{"234", "1000", "4", "64"}
                                      << QStringList{"", "", "4", "64"} << 2 << false << secondRow;
    QTest::newRow("zero everywhere") << 1234 << 1000 << longFirst << QStringList{"0", "00", "", "-0"}
                                     << QStringList{"", "", "", ""} << 2 << false << secondRow;
    QTest::newRow("leading zeros kept") << 1234 << 1000 << longFirst << QStringList{"01000", "00234", "4", "64"}
                                        << QStringList{"01000", "00234", "4", "64"} << 3 << true << thirdRow;
    // 9999 = 9 * 1000 + 999, then 1000 = 1 * 999 + 1
    QTest::newRow("quotient equal to its remainder")
        << 9999 << 1000 << QStringList{"9", "999"} << QStringList{"1000", "999", "1", "1"}
        << QStringList{"1000", "999", "1", "1"} << 3 << true << thirdRow;
    QTest::newRow("dividend and divisor swapped")
        << 9999 << 1000 << QStringList{"9", "999"} << QStringList{"999", "1000", "1", "1"}
        << QStringList{"", "", "1", "1"} << 2 << false << secondRow;
    // 1001 = 1 * 1000 + 1, then 1000 = 1000 * 1 + 0
    QTest::newRow("finished in the second row")
        << 1001 << 1000 << QStringList{"1", "1"} << QStringList{"1000", "1", "1000", ""}
        << QStringList{"1000", "1", "1000", "0"} << 3 << false << "Výborne!";
}

void Button2ClickTest::mistakesInTheSecondRow()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QStringList, firstRow);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    QFETCH(int, activeRow);
    QFETCH(bool, thirdRowOpen);
    QFETCH(QString, panelLine);

    FForm = OpenForm(first, second);
    QVERIFY(FForm);
    TypeRow(*FForm, 1, firstRow);
    ClickCheck(*FForm);
    QCOMPARE(FForm->Exercise().ActiveRow, 2);

    TypeRow(*FForm, 2, typed);
    ClickCheck(*FForm);
    QCOMPARE(FormLearnerTexts(*FForm, 2), shown);
    QCOMPARE(FForm->Exercise().ActiveRow, activeRow);
    for (const QLineEdit* cell : FormLearnerCells(*FForm, 3))
        QCOMPARE(cell->isReadOnly(), !thirdRowOpen);
    QCOMPARE(FormPanelLines(*FForm).at(1), panelLine);
}

void Button2ClickTest::lockedAndUnopenedCellsTakeNoTyping()
{
    FForm = OpenForm(1234, 1000);
    QVERIFY(FForm);
    QApplication::clipboard()->setText(QStringLiteral("42"));
    const auto tryToChange = [](QLineEdit* cell) {
        QTest::keyClicks(cell, QStringLiteral("12"));
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(cell, Qt::Key_End);
        QTest::keyClick(cell, Qt::Key_Backspace);
        QTest::keyClick(cell, Qt::Key_Home);
        QTest::keyClick(cell, Qt::Key_Delete);
    };
    tryToChange(FormCell(*FForm, 1, 1));
    tryToChange(FormCell(*FForm, 2, 1));
    tryToChange(FormCell(*FForm, 7, 4));
    QCOMPARE(FormCell(*FForm, 1, 1)->text(), QStringLiteral("1234"));
    QVERIFY(FormCell(*FForm, 2, 1)->text().isEmpty());
    QVERIFY(FormCell(*FForm, 7, 4)->text().isEmpty());

    // Still focusable and copyable.
    QLineEdit* first = FormCell(*FForm, 1, 1);
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(first, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1234"));

    // A row accepted is locked like the rest.
    TypeRow(*FForm, 1, {"1", "234"});
    ClickCheck(*FForm);
    QCOMPARE(FForm->Exercise().ActiveRow, 2);
    tryToChange(FormCell(*FForm, 1, 3));
    QCOMPARE(FormLearnerTexts(*FForm, 1), (QStringList{"1", "234"}));
}

void Button2ClickTest::enterInACellDoesNotCheck()
{
    FForm = OpenForm(1234, 1000);
    QVERIFY(FForm);
    TypeRow(*FForm, 1, {"1", "234"});
    QTest::keyClick(FormCell(*FForm, 1, 4), Qt::Key_Return);
    QTest::keyClick(FormCell(*FForm, 1, 4), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(FForm->Exercise().ActiveRow, 1);
    QVERIFY(FormCell(*FForm, 2, 1)->isReadOnly());
    QVERIFY(!FormCheckButton(*FForm)->isDefault());
}

void Button2ClickTest::enterAndSpaceOnTheButtonCheck_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void Button2ClickTest::enterAndSpaceOnTheButtonCheck()
{
    QFETCH(int, key);
    FForm = OpenForm(1234, 1000);
    QVERIFY(FForm);
    TypeRow(*FForm, 1, {"1", "234"});
    QPushButton* button = FormCheckButton(*FForm);
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(FForm->Exercise().ActiveRow, 2);
    QCOMPARE(QApplication::focusWidget(), button); // no step moves the focus
}

void Button2ClickTest::finishingClickLeavesNoFocus()
{
    FForm = OpenForm(1234, 1000);
    QVERIFY(FForm);
    QPushButton* button = FormCheckButton(*FForm);
    for (int row = 1; row <= LongGameRows.size(); ++row) {
        TypeRow(*FForm, row, LongGameRows[row - 1]);
        ClickCheck(*FForm);
        if (row < LongGameRows.size())
            QCOMPARE(QApplication::focusWidget(), button);
    }
    QVERIFY(button->isHidden());
    QCOMPARE(QApplication::activeWindow(), FForm.get());
    QCOMPARE(QApplication::focusWidget(), nullptr);

    // A Tab goes to the first control.
    QTest::keyClick(FForm.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), FormCell(*FForm, 1, 1));
}

void Button2ClickTest::conversionErrorBox()
{
    FForm = OpenForm(1234, 1000);
    QVERIFY(FForm);
    TypeInto(FormCell(*FForm, 1, 3), QStringLiteral("7x"));
    TypeInto(FormCell(*FForm, 1, 4), QStringLiteral("99999999999"));
    QPushButton* button = FormCheckButton(*FForm);
    button->setFocus(Qt::TabFocusReason);
    const QStringList panel = FormPanelLines(*FForm);

    const std::optional<TErrorBoxSeen> box = ConfirmErrorBoxes([button] { QTest::keyClick(button, Qt::Key_Space); });

    QVERIFY(box);
    QCOMPARE(box->Caption, QApplication::applicationName());
    QCOMPARE(box->Text, QStringLiteral("'99999999999' is not a valid integer value."));
    QCOMPARE(box->Icon, QMessageBox::Critical);
    QCOMPARE(box->Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box->OkText, QStringLiteral("OK"));
    QVERIFY(box->Modal);
    // The quotient, "7x" read as 0, was compared and erased before the remainder stopped the check.
    QCOMPARE(FormLearnerTexts(*FForm, 1), (QStringList{"", "99999999999"}));
    QCOMPARE(FForm->Exercise().ActiveRow, 1);
    QVERIFY(FormCell(*FForm, 2, 1)->isReadOnly());
    QVERIFY(!FormCell(*FForm, 1, 3)->isReadOnly());
    QCOMPARE(FormPanelLines(*FForm), panel);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), FForm.get(), DesktopWaitMs());
    QCOMPARE(QApplication::focusWidget(), button);

    // Corrected, the same row is accepted.
    TypeRow(*FForm, 1, {"1", "234"});
    ClickCheck(*FForm);
    QCOMPARE(FForm->Exercise().ActiveRow, 2);
}

void Button2ClickTest::sameTextKeepsCaretAndSelection()
{
    FForm = OpenForm(1234, 1000);
    QVERIFY(FForm);
    QLineEdit* quotient = FormCell(*FForm, 1, 3);
    TypeInto(quotient, QStringLiteral("0001"));
    TypeInto(FormCell(*FForm, 1, 4), QStringLiteral("235"));
    quotient->setFocus();
    quotient->setSelection(1, 2);
    const int caret = quotient->cursorPosition();

    FormCheckButton(*FForm)->click(); // the focus stays in the cell

    QCOMPARE(quotient->text(), QStringLiteral("0001"));
    QCOMPARE(quotient->cursorPosition(), caret);
    QCOMPARE(quotient->selectionStart(), 1);
    QCOMPARE(quotient->selectionLength(), 2);
    QVERIFY(FormCell(*FForm, 1, 4)->text().isEmpty());
}

QTEST_MAIN(Button2ClickTest)
#include "Button2ClickTest.moc"
