// The Check button as a learner uses it: typing, clicking, the keyboard and the error box.
#include "EuclidOracle.h"
#include "TForm1.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <numeric>

namespace {

QStringList RightTexts(const TDivision& step, int row)
{
    const QStringList all{QString::number(step.Dividend), QString::number(step.Divisor),
                          QString::number(step.Quotient), QString::number(step.Remainder)};
    return row == 1 ? all.mid(2) : all;
}

QString Sentence(int row)
{
    const char* const ordinals[] = {"druhom", "treťom", "štvrtom", "piatom", "šiestom", "siedmom"};
    return QStringLiteral("Do okienok v %1 riadku vpíšte čísla podľa pravidiel Euklidovho algoritmu.")
        .arg(QString::fromUtf8(ordinals[row - 2]));
}

} // namespace

class Button2ClickTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wholeExercisePlayedRight();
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
    QLineEdit* Cell(int row, int column) const;
    QList<QLineEdit*> LearnerCells(int row) const;
    QStringList Texts(int row) const;
    QStringList Panel() const;
    QPushButton* Button() const;
    void Type(QLineEdit* cell, const QString& text);
    void TypeRow(int row, const QStringList& texts);
    void ClickCheck();
    void ShowActive();
    QList<TDivision> Steps() const;

    std::unique_ptr<TForm1> form;
};

void Button2ClickTest::init()
{
    form = std::make_unique<TForm1>();
}

void Button2ClickTest::cleanup()
{
    form.reset();
}

QLineEdit* Button2ClickTest::Cell(int row, int column) const
{
    return form->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(4 * (row - 1) + column));
}

QList<QLineEdit*> Button2ClickTest::LearnerCells(int row) const
{
    QList<QLineEdit*> cells;
    for (int column = row == 1 ? 3 : 1; column <= 4; ++column)
        cells << Cell(row, column);
    return cells;
}

QStringList Button2ClickTest::Texts(int row) const
{
    QStringList texts;
    for (const QLineEdit* cell : LearnerCells(row))
        texts << cell->text();
    return texts;
}

QStringList Button2ClickTest::Panel() const
{
    QStringList lines;
    const auto* memo = form->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    for (QTextBlock b = memo->document()->firstBlock(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

QPushButton* Button2ClickTest::Button() const
{
    return form->findChild<QPushButton*>(QStringLiteral("Button2"));
}

// As a learner does it: select what is there, delete it, type the new text.
void Button2ClickTest::Type(QLineEdit* cell, const QString& text)
{
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(cell, Qt::Key_Delete);
    QTest::keyClicks(cell, text);
}

void Button2ClickTest::TypeRow(int row, const QStringList& texts)
{
    const QList<QLineEdit*> cells = LearnerCells(row);
    for (qsizetype i = 0; i < cells.size(); ++i)
        Type(cells[i], texts[i]);
}

void Button2ClickTest::ClickCheck()
{
    QTest::mouseClick(Button(), Qt::LeftButton);
}

void Button2ClickTest::ShowActive()
{
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

QList<TDivision> Button2ClickTest::Steps() const
{
    const std::vector<TDivision> steps = EuclidDivisions(Cell(1, 1)->text().toInt(), Cell(1, 2)->text().toInt());
    return {steps.begin(), steps.end()};
}

void Button2ClickTest::wholeExercisePlayedRight()
{
    // Several forms, several drawn pairs.
    for (int game = 0; game < 8; ++game) {
        init();
        ShowActive();
        const int first = Cell(1, 1)->text().toInt();
        const int second = Cell(1, 2)->text().toInt();
        const QList<TDivision> steps = Steps();
        QVERIFY(steps.size() <= 7);

        for (int row = 1; row <= steps.size(); ++row) {
            const QStringList right = RightTexts(steps[row - 1], row);
            TypeRow(row, right);
            ClickCheck();
            QCOMPARE(Texts(row), right);
            for (QLineEdit* cell : LearnerCells(row))
                QVERIFY(cell->isReadOnly());
            const bool last = row == steps.size();
            if (!last) {
                for (int column = 1; column <= 4; ++column) {
                    QVERIFY(!Cell(row + 1, column)->isReadOnly());
                    QVERIFY(Cell(row + 1, column)->text().isEmpty());  // opened, not judged
                }
                QCOMPARE(Panel()[1], Sentence(row + 1));
                QCOMPARE(Panel()[2], QStringLiteral("Potom stlačte Skontroluj"));
                QVERIFY(Button()->isVisible());
            }
        }
        QCOMPARE(Panel(), (QStringList{
            QString(), QStringLiteral("Výborne!"),
            QStringLiteral("Najväčším spoločným deliteľom čísel %1 a %2 je číslo %3.")
                .arg(first).arg(second).arg(std::gcd(first, second)),
            QString(), QString(), QString()}));
        QVERIFY(!Button()->isVisible());
        for (int number = 1; number <= 28; ++number)
            QVERIFY(form->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number))->isReadOnly());
    }
}

void Button2ClickTest::mistakesInTheFirstRow_data()
{
    // Each row: what is typed, as a function of the right quotient q and remainder r, and what
    // the cells show after the click. "r=0" marks texts right only where the remainder is 0.
    QTest::addColumn<QString>("quotient");
    QTest::addColumn<QString>("remainder");
    QTest::addColumn<bool>("quotientStays");
    QTest::addColumn<bool>("remainderStays");

    QTest::newRow("wrong quotient") << "q+1" << "r" << false << true;
    QTest::newRow("wrong remainder") << "q" << "r+1" << true << false;
    QTest::newRow("leading zeros") << "00q" << "0r" << true << true;
    QTest::newRow("swapped") << "r" << "q" << false << false;
    QTest::newRow("non-digits") << "q." << "+r" << false << false;
    QTest::newRow("the numbers themselves") << "a" << "b" << false << false;
    QTest::newRow("empty") << "" << "" << false << false;
}

void Button2ClickTest::mistakesInTheFirstRow()
{
    QFETCH(QString, quotient);
    QFETCH(QString, remainder);
    QFETCH(bool, quotientStays);
    QFETCH(bool, remainderStays);

    const TDivision step = Steps().first();
    if (step.Remainder == 0 || step.Quotient == step.Remainder)
        QSKIP("this pair makes the mistakes ambiguous");  // drawn anew next run
    const auto expand = [&](QString text) {
        return text.replace(QStringLiteral("q+1"), QString::number(step.Quotient + 1))
            .replace(QStringLiteral("r+1"), QString::number(step.Remainder + 1))
            .replace(QLatin1Char('q'), QString::number(step.Quotient))
            .replace(QLatin1Char('r'), QString::number(step.Remainder))
            .replace(QLatin1Char('a'), QString::number(step.Dividend))
            .replace(QLatin1Char('b'), QString::number(step.Divisor));
    };
    const QStringList typed{expand(quotient), expand(remainder)};
    const QStringList panel = Panel();

    TypeRow(1, typed);
    ClickCheck();

    QCOMPARE(Texts(1), (QStringList{quotientStays ? typed[0] : QString(),
                                    remainderStays ? typed[1] : QString()}));
    const bool accepted = quotientStays && remainderStays;
    QCOMPARE(form->Exercise().ActiveRow, accepted ? 2 : 1);
    QCOMPARE(Cell(2, 1)->isReadOnly(), !accepted);
    if (!accepted) {
        QCOMPARE(Panel(), panel);
        // Corrected, the row is accepted: the right entry left standing is judged again too.
        TypeRow(1, RightTexts(step, 1));
        ClickCheck();
        QCOMPARE(form->Exercise().ActiveRow, 2);
    }
}

void Button2ClickTest::mistakesInTheSecondRow_data()
{
    QTest::addColumn<QStringList>("typed");    // d, s, q, r: the right values of row 2
    QTest::addColumn<QStringList>("shown");    // "" where erased, else the typed text
    QTest::newRow("three right one wrong") << QStringList{"d", "s", "q", "x"} << QStringList{"d", "s", "q", ""};
    QTest::newRow("row 1 numbers repeated") << QStringList{"D", "S", "q", "r"} << QStringList{"", "", "q", "r"};
    QTest::newRow("shifted a column") << QStringList{"s", "d", "q", "r"} << QStringList{"", "", "q", "r"};
    QTest::newRow("zero everywhere") << QStringList{"0", "00", "", "-0"} << QStringList{"", "", "", ""};
    QTest::newRow("leading zeros kept") << QStringList{"0d", "00s", "q", "r"} << QStringList{"0d", "00s", "q", "r"};
}

void Button2ClickTest::mistakesInTheSecondRow()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);

    const QList<TDivision> steps = Steps();
    if (steps.size() < 3)
        QSKIP("this pair finishes before a third row");
    TypeRow(1, RightTexts(steps[0], 1));
    ClickCheck();
    const TDivision& step = steps[1];
    if (step.Remainder == 0 || step.Quotient == step.Remainder)
        QSKIP("this pair makes the mistakes ambiguous");

    const auto expand = [&](QString text) {
        const QString values[] = {QString::number(steps[0].Dividend), QString::number(steps[0].Divisor),
                                  QString::number(step.Dividend), QString::number(step.Divisor),
                                  QString::number(step.Quotient), QString::number(step.Remainder),
                                  QString::number(step.Remainder + 1)};
        return text.replace(QLatin1Char('D'), values[0]).replace(QLatin1Char('S'), values[1])
            .replace(QLatin1Char('d'), values[2]).replace(QLatin1Char('s'), values[3])
            .replace(QLatin1Char('q'), values[4]).replace(QLatin1Char('r'), values[5])
            .replace(QLatin1Char('x'), values[6]);
    };
    QStringList typedTexts, shownTexts;
    for (const QString& t : typed)
        typedTexts << expand(t);
    for (const QString& t : shown)
        shownTexts << expand(t);

    TypeRow(2, typedTexts);
    ClickCheck();
    QCOMPARE(Texts(2), shownTexts);
    const bool accepted = !shownTexts.contains(QString());
    QCOMPARE(form->Exercise().ActiveRow, accepted ? 3 : 2);
    QCOMPARE(Cell(3, 1)->isReadOnly(), !accepted);
    QCOMPARE(Panel()[1], Sentence(accepted ? 3 : 2));
}

void Button2ClickTest::lockedAndUnopenedCellsTakeNoTyping()
{
    ShowActive();
    QApplication::clipboard()->setText(QStringLiteral("42"));
    const QString first = Cell(1, 1)->text();
    const auto tryToChange = [](QLineEdit* cell) {
        QTest::keyClicks(cell, QStringLiteral("12"));
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(cell, Qt::Key_End);
        QTest::keyClick(cell, Qt::Key_Backspace);
        QTest::keyClick(cell, Qt::Key_Home);
        QTest::keyClick(cell, Qt::Key_Delete);
    };
    tryToChange(Cell(1, 1));
    tryToChange(Cell(2, 1));
    tryToChange(Cell(7, 4));
    QCOMPARE(Cell(1, 1)->text(), first);
    QVERIFY(Cell(2, 1)->text().isEmpty());
    QVERIFY(Cell(7, 4)->text().isEmpty());

    // Still focusable and copyable.
    QTest::mouseClick(Cell(1, 1), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Cell(1, 1));
    QTest::keyClick(Cell(1, 1), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Cell(1, 1), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), first);

    // A row accepted is locked like the rest.
    const QStringList right = RightTexts(Steps().first(), 1);
    TypeRow(1, right);
    ClickCheck();
    tryToChange(Cell(1, 3));
    QCOMPARE(Texts(1), right);
}

void Button2ClickTest::enterInACellDoesNotCheck()
{
    ShowActive();
    TypeRow(1, RightTexts(Steps().first(), 1));
    QTest::keyClick(Cell(1, 4), Qt::Key_Return);
    QTest::keyClick(Cell(1, 4), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(form->Exercise().ActiveRow, 1);
    QVERIFY(Cell(2, 1)->isReadOnly());
    QVERIFY(!Button()->isDefault());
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
    ShowActive();
    TypeRow(1, RightTexts(Steps().first(), 1));
    Button()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Button(), Qt::Key(key));
    QCOMPARE(form->Exercise().ActiveRow, 2);
    QCOMPARE(QApplication::focusWidget(), Button());  // no step moves the focus
}

void Button2ClickTest::finishingClickLeavesNoFocus()
{
    ShowActive();
    const QList<TDivision> steps = Steps();
    for (int row = 1; row <= steps.size(); ++row) {
        TypeRow(row, RightTexts(steps[row - 1], row));
        ClickCheck();
        if (row < steps.size())
            QCOMPARE(QApplication::focusWidget(), Button());
    }
    QVERIFY(Button()->isHidden());
    QCOMPARE(QApplication::activeWindow(), form.get());
    QCOMPARE(QApplication::focusWidget(), nullptr);

    // A click where the button was does nothing; a Tab goes to the first control.
    QTest::mouseClick(form->window(), Qt::LeftButton, {}, Button()->mapTo(form.get(), QPoint(20, 10)));
    QCOMPARE(form->Exercise().ActiveRow, steps.size() + 1);
    QTest::keyClick(form.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Cell(1, 1));
}

void Button2ClickTest::conversionErrorBox()
{
    ShowActive();
    const TDivision step = Steps().first();
    if (step.Quotient == 0)
        QSKIP("unreachable: every quotient is at least 1");
    Type(Cell(1, 3), QStringLiteral("7x"));
    Type(Cell(1, 4), QStringLiteral("99999999999"));
    Button()->setFocus(Qt::TabFocusReason);
    const QStringList panel = Panel();

    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        modal = box->isModal();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::keyClick(Button(), Qt::Key_Space);

    QCOMPARE(caption, QApplication::applicationName());
    QCOMPARE(text, QStringLiteral("'99999999999' is not a valid integer value."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(modal);
    // The quotient was compared and erased before the remainder stopped the check.
    QCOMPARE(Texts(1), (QStringList{QString(), QStringLiteral("99999999999")}));
    QCOMPARE(form->Exercise().ActiveRow, 1);
    QVERIFY(Cell(2, 1)->isReadOnly());
    QVERIFY(!Cell(1, 3)->isReadOnly());
    QCOMPARE(Panel(), panel);
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
    QCOMPARE(QApplication::focusWidget(), Button());

    // Corrected, the same row is accepted.
    TypeRow(1, RightTexts(step, 1));
    ClickCheck();
    QCOMPARE(form->Exercise().ActiveRow, 2);
}

void Button2ClickTest::sameTextKeepsCaretAndSelection()
{
    ShowActive();
    const TDivision step = Steps().first();
    QLineEdit* quotient = Cell(1, 3);
    Type(quotient, QStringLiteral("000") + QString::number(step.Quotient));
    Type(Cell(1, 4), QString::number(step.Remainder + 1));
    quotient->setFocus();
    quotient->setSelection(1, 2);
    const int caret = quotient->cursorPosition();

    Button()->click();  // the focus stays in the cell

    QCOMPARE(quotient->text(), QStringLiteral("000") + QString::number(step.Quotient));
    QCOMPARE(quotient->cursorPosition(), caret);
    QCOMPARE(quotient->selectionStart(), 1);
    QCOMPARE(quotient->selectionLength(), 2);
    QVERIFY(Cell(1, 4)->text().isEmpty());
}

QTEST_MAIN(Button2ClickTest)
#include "Button2ClickTest.moc"
