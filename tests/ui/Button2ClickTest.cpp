// The Check button as a learner uses it: typing, clicking, the keyboard and the error box.
#include "DesktopWait.h"
#include "ErrorBox.h"
#include "EuclidOracle.h"
#include "FormAccess.h"
#include "LearnerActions.h"
#include "PanelTexts.h"
#include "RowJudgements.h"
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

// The model's texts are UTF-8 in std::string; the window's are QString, and fromStdString decodes
// them.
QStringList Texts(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}

// The rows as Euclid's algorithm gives them, to hold the worked games against.
TGameRows OracleRows(int first, int second)
{
    TGameRows rows;
    const std::vector<TDivision> divisions = EuclidDivisions(first, second);
    // RightRowTexts needs the row number because row 1 has two entries for the learner and later
    // rows four. For 1234 and 1000 the list starts with {"1", "234"} and {"1000", "234", "4",
    // "64"}.
    for (std::size_t i = 0; i < divisions.size(); ++i)
        rows << Texts(RightRowTexts(divisions[i], static_cast<int>(i) + 1));
    return rows;
}

// The six lines of the panel, counted from 0. CheckRow sends the line with "Skontroluj" only when
// row 2 opens, so for later rows it must still be standing from that first time.
QStringList PanelAfterOpening(int row)
{
    return {QString(),
            QString::fromUtf8(OpenRowInstruction(row)),
            QStringLiteral("Potom stlačte Skontroluj"),
            QString(),
            QString(),
            QString()};
}

// The result replaces the line with "Skontroluj", so no trace of the last instruction may remain.
QStringList PanelAfterTheFinish(const QString& result)
{
    return {QString(), QStringLiteral("Výborne!"), result, QString(), QString(), QString()};
}

} // namespace

// Lets the type be a column of the test data and be read back by QFETCH. It has to stand at global
// scope, before the first use.
Q_DECLARE_METATYPE(TRowJudgement)

class Button2ClickTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void wholeExercisePlayedRight_data();
    void wholeExercisePlayedRight();
    void drawnExercisesPlayedRight();
    void judgedRow_data();
    void judgedRow();
    void lockedAndUnopenedCellsTakeNoTyping();
    void enterInACellDoesNotCheck();
    void enterAndSpaceOnTheButtonCheck_data();
    void enterAndSpaceOnTheButtonCheck();
    void finishingClickLeavesNoFocus();
    void conversionErrorBox();
    void sameTextKeepsCaretAndSelection();

private:
    // Kept out of the private slots, since Qt Test would run a slot as a test of its own.
    void PlayRight(const TGameRows& rows, const QString& result);

    std::unique_ptr<TForm1> FForm;
};

void Button2ClickTest::cleanup()
{
    // Qt Test calls this after each test function and each data row, also after a failed one. The
    // window is gone before the next test opens its own and waits for that one to be active.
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
        // The finishing row opens no other, and in a game that fills the window there is no row +
        // 1 to look at.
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
    // The finish moves the active row on as well: after seven rows it is 8, one past the last row.
    QCOMPARE(FForm->Exercise().ActiveRow, rows.size() + 1);
    // Rows that were never opened are included, so a short game must leave the unused rows locked
    // too.
    for (int row = 1; row <= RowCount; ++row) {
        for (int column = 1; column <= ColumnCount; ++column)
            QVERIFY(FormCell(*FForm, row, column)->isReadOnly());
    }
}

void Button2ClickTest::wholeExercisePlayedRight_data()
{
    AddWorkedGameRows();
}

void Button2ClickTest::wholeExercisePlayedRight()
{
    QFETCH(TWorkedGame, game);
    // Worked out right. The panel names the larger number first.
    const int first = std::max(game.First, game.Second);
    const int second = std::min(game.First, game.Second);
    // The written-out rows and GCD are held against the algorithm before a window opens, so a
    // mistake in the worked game is not taken for one in the window.
    QCOMPARE(game.Rows, OracleRows(first, second));
    QCOMPARE(game.Gcd, std::gcd(first, second));

    FForm = OpenForm(game.First, game.Second);
    QVERIFY(FForm);
    PlayRight(game.Rows, QString::fromStdString(FinishSentence(first, second, game.Gcd)));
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
        // The window puts the larger number first, and both have four digits. Equal numbers are
        // allowed and finish in row 1.
        QVERIFY(1000 <= second && second <= first && first <= 9999);
        // Plain digits, nothing else.
        QCOMPARE(firstText, QString::number(first));
        QCOMPARE(secondText, QString::number(second));
        const TGameRows rows = OracleRows(first, second);
        QVERIFY(rows.size() <= RowCount);

        // A failed check inside PlayRight returns from PlayRight alone and would let the loop go
        // on. Asking for the test's state afterwards ends it at the first pair that fails.
        PlayRight(rows, QString::fromStdString(FinishSentence(first, second, std::gcd(first, second))));
        // Named, so that the pair can join the worked games above.
        QVERIFY2(!QTest::currentTestFailed(), qPrintable(QStringLiteral("drawn %1 and %2").arg(first).arg(second)));
    }
}

// The same table drives JudgeRow in the model's tests, so the window must show what CheckRow
// decides there.
void Button2ClickTest::judgedRow_data()
{
    QTest::addColumn<TRowJudgement>("judgement");
    for (const TRowJudgement& judgement : RowJudgements)
        QTest::newRow(Described(judgement).c_str()) << judgement;
}

void Button2ClickTest::judgedRow()
{
    QFETCH(TRowJudgement, judgement);
    const int row = judgement.Row;
    const int first = std::max(judgement.First, judgement.Second);
    const int second = std::min(judgement.First, judgement.Second);
    const TGameRows right = OracleRows(first, second);
    FForm = OpenForm(judgement.First, judgement.Second);
    QVERIFY(FForm);
    for (int before = 1; before < row; ++before) {
        TypeRow(*FForm, before, right[before - 1]);
        ClickCheck(*FForm);
    }
    QCOMPARE(FForm->Exercise().ActiveRow, row);
    // Taken after the earlier rows were played, as each of them changed the panel; a rejection
    // must leave these lines as they are.
    const QStringList panel = FormPanelLines(*FForm);

    TypeRow(*FForm, row, Texts(judgement.Typed));
    ClickCheck(*FForm);

    QCOMPARE(FormLearnerTexts(*FForm, row), Texts(judgement.Shown));
    const bool rejected = judgement.Outcome == TRowOutcome::Rejected;
    QCOMPARE(FForm->Exercise().ActiveRow, rejected ? row : row + 1);
    // A rejected row stays open as a whole, the cells with right entries included, while an
    // accepted row is locked as a whole.
    for (const QLineEdit* cell : FormLearnerCells(*FForm, row))
        QCOMPARE(cell->isReadOnly(), !rejected);
    for (const QLineEdit* cell : FormLearnerCells(*FForm, row + 1))
        QCOMPARE(cell->isReadOnly(), judgement.Outcome != TRowOutcome::Opened);
    QCOMPARE(FormCheckButton(*FForm)->isVisible(), judgement.Outcome != TRowOutcome::Finished);
    switch (judgement.Outcome) {
    case TRowOutcome::Rejected:
        QCOMPARE(FormPanelLines(*FForm), panel);
        // Corrected, the row is accepted: the right entry left standing is judged again too.
        TypeRow(*FForm, row, right[row - 1]);
        ClickCheck(*FForm);
        // The row after it is active whether the corrected row opened another or finished the
        // exercise.
        QCOMPARE(FForm->Exercise().ActiveRow, row + 1);
        break;
    case TRowOutcome::Opened:
        QCOMPARE(FormPanelLines(*FForm), PanelAfterOpening(row + 1));
        break;
    case TRowOutcome::Finished:
        QCOMPARE(FormPanelLines(*FForm),
                 PanelAfterTheFinish(QString::fromStdString(FinishSentence(first, second, std::gcd(first, second)))));
        break;
    }
}

void Button2ClickTest::lockedAndUnopenedCellsTakeNoTyping()
{
    FForm = OpenForm(1234, 1000);
    QVERIFY(FForm);
    // Gives the paste below something to insert; with an empty clipboard Ctrl+V would change
    // nothing even in an open cell.
    QApplication::clipboard()->setText(QStringLiteral("42"));
    // End comes before Backspace and Home before Delete, so that each key has a character next to
    // the caret to remove. At the wrong edge of the text it would do nothing in an open cell
    // either.
    const auto tryToChange = [](QLineEdit* cell) {
        QTest::keyClicks(cell, QStringLiteral("12"));
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(cell, Qt::Key_End);
        QTest::keyClick(cell, Qt::Key_Backspace);
        QTest::keyClick(cell, Qt::Key_Home);
        QTest::keyClick(cell, Qt::Key_Delete);
    };
    // One cell of each locked kind: a given number, the next row not yet opened, and the last cell
    // of the grid.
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
    // In a Qt dialog a default button answers Return pressed in another control, so the button
    // must not be one.
    QVERIFY(!FormCheckButton(*FForm)->isDefault());
}

// Qt has separate codes for the main Return key and the keypad's Enter. They are kept as int and
// turned back into Qt::Key for the key press.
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
    // Hiding a focused widget makes Qt pass the focus along the tab order. Here the window itself
    // must hold it, so that no cell looks chosen after the finish.
    QVERIFY(button->isHidden());
    QCOMPARE(QApplication::activeWindow(), FForm.get());
    QCOMPARE(QApplication::focusWidget(), FForm.get());

    // A Tab goes to the first control.
    QTest::keyClick(FForm.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), FormCell(*FForm, 1, 1));
}

void Button2ClickTest::conversionErrorBox()
{
    FForm = OpenForm(1234, 1000);
    QVERIFY(FForm);
    // "7x" is filtered to 0 and is wrong, as the quotient is 1. The remainder has eleven digits,
    // too many for the conversion.
    TypeInto(FormCell(*FForm, 1, 3), QStringLiteral("7x"));
    TypeInto(FormCell(*FForm, 1, 4), QStringLiteral("99999999999"));
    QPushButton* button = FormCheckButton(*FForm);
    button->setFocus(Qt::TabFocusReason);
    const QStringList panel = FormPanelLines(*FForm);

    // The key press is handed over as a function, to run while ConfirmErrorBoxes is there to meet
    // the box and confirm it. An empty result fails the next check before the box's details are
    // read.
    const std::optional<TErrorBoxSeen> box = ConfirmErrorBoxes([button] { QTest::keyClick(button, Qt::Key_Space); });

    QVERIFY(box);
    QCOMPARE(box->Caption, QApplication::applicationName());
    // The box ends the sentence with a full stop, which CheckRow's ErrorMessage does not have.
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
    // The window system gives activation back some time after the box closes, so this waits. The
    // focus is compared only then, because focusWidget() belongs to the active window.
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
    // Right, since "0001" reads as 1, and it must stay as typed with its zeros. The wrong "235"
    // beside it has the row rejected, so the quotient's cell stays open.
    TypeInto(quotient, QStringLiteral("0001"));
    TypeInto(FormCell(*FForm, 1, 4), QStringLiteral("235"));
    quotient->setFocus();
    quotient->setSelection(1, 2);
    // The selection covers characters 1 and 2, so the caret stands at 3. Setting even the same
    // text again would move it to the end, 4, and drop the selection.
    const int caret = quotient->cursorPosition();

    FormCheckButton(*FForm)->click(); // the focus stays in the cell

    QCOMPARE(quotient->text(), QStringLiteral("0001"));
    QCOMPARE(quotient->cursorPosition(), caret);
    QCOMPARE(quotient->selectionStart(), 1);
    QCOMPARE(quotient->selectionLength(), 2);
    // The erased remainder shows that the check did run, without which the unchanged quotient
    // would prove nothing.
    QVERIFY(FormCell(*FForm, 1, 4)->text().isEmpty());
}

QTEST_MAIN(Button2ClickTest)
#include "Button2ClickTest.moc"
