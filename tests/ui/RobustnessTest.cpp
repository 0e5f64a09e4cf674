// Whatever the learner types, pastes or clicks, the window neither breaks nor loses the exercise.
#include "EuclidOracle.h"
#include "TForm1.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

class RobustnessTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hugePaste_data();
    void hugePaste();
    void manyClicksOnAWrongRow();
    void clicksAfterTheFinishDoNothing();
    void errorBoxAgainAndAgain();

private:
    QLineEdit* Cell(int number) const;
    QPushButton* Button() const;
    // Presses Check and confirms any error box; returns the box's text, or "" when none came.
    QString CheckAndConfirm();
    void Finish();

    std::unique_ptr<TForm1> form;
};

void RobustnessTest::init()
{
    form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void RobustnessTest::cleanup()
{
    form.reset();
}

QLineEdit* RobustnessTest::Cell(int number) const
{
    return form->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number));
}

QPushButton* RobustnessTest::Button() const
{
    return form->findChild<QPushButton*>(QStringLiteral("Button2"));
}

QString RobustnessTest::CheckAndConfirm()
{
    QString text;
    QTimer::singleShot(0, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    QTest::mouseClick(Button(), Qt::LeftButton);
    return text;
}

void RobustnessTest::Finish()
{
    const std::vector<TDivision> steps = EuclidDivisions(Cell(1)->text().toInt(), Cell(2)->text().toInt());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        for (int column = row == 1 ? 3 : 1; column <= 4; ++column)
            Cell(4 * (row - 1) + column)->setText(QString::number(steps[i].Column(column - 1)));
        QVERIFY(CheckAndConfirm().isEmpty());
    }
    QVERIFY(Button()->isHidden());
}

void RobustnessTest::hugePaste_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("errorBox");
    QTest::newRow("digits") << QString(100000, QLatin1Char('7')) << true;
    QTest::newRow("zeros then a one") << QString(99999, QLatin1Char('0')) + QLatin1Char('1') << false;
    QTest::newRow("letters") << QString(100000, QLatin1Char('a')) << false;
    QTest::newRow("Slovak letters") << QString(100000, QChar(0x17E)) << false;
    QTest::newRow("digits and a space") << QString(50000, QLatin1Char('9')) + QLatin1Char(' ') + QString(49999, QLatin1Char('9')) << false;
}

void RobustnessTest::hugePaste()
{
    QFETCH(QString, pasted);
    QFETCH(bool, errorBox);

    QApplication::clipboard()->setText(pasted);
    QLineEdit* quotient = Cell(3);
    QTest::mouseClick(quotient, Qt::LeftButton);
    QTest::keyClick(quotient, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(quotient->text().size(), pasted.size());  // nothing cut off

    const QString box = CheckAndConfirm();
    QCOMPARE(!box.isEmpty(), errorBox);
    if (errorBox) {
        QVERIFY(box.startsWith(QLatin1Char('\'') + pasted.left(20)));
        QCOMPARE(quotient->text(), pasted);  // the failing entry stays for the learner to correct
    } else if (pasted.endsWith(QLatin1String("01"))) {
        // Reads as 1: right exactly when the quotient is 1.
        const int a = Cell(1)->text().toInt();
        const int b = Cell(2)->text().toInt();
        QCOMPARE(quotient->text().isEmpty(), a / b != 1);
    } else {
        QVERIFY(quotient->text().isEmpty());
    }
    QCOMPARE(form->Exercise().ActiveRow, 1);
}

void RobustnessTest::manyClicksOnAWrongRow()
{
    const QString first = Cell(1)->text();
    for (int click = 0; click < 300; ++click) {
        QTest::keyClicks(Cell(3), QStringLiteral("x%1").arg(click));
        QVERIFY(CheckAndConfirm().isEmpty());
        QVERIFY(Cell(3)->text().isEmpty());
    }
    QCOMPARE(form->Exercise().ActiveRow, 1);
    QCOMPARE(Cell(1)->text(), first);
    QVERIFY(Cell(5)->isReadOnly());
}

void RobustnessTest::clicksAfterTheFinishDoNothing()
{
    Finish();
    const TExercise finished = form->Exercise();
    for (int click = 0; click < 100; ++click) {
        // Where the button was, and the handler itself, as if a click still reached it.
        QTest::mouseClick(form.get(), Qt::LeftButton, {}, Button()->mapTo(form.get(), QPoint(30, 15)));
        form->Button2Click();
        QTest::keyClick(form.get(), Qt::Key_Space);
    }
    QCOMPARE(form->Exercise().ActiveRow, finished.ActiveRow);
    QCOMPARE(form->Exercise().Dividend, finished.Dividend);
    QCOMPARE(form->Exercise().Divisor, 0);
    QVERIFY(Button()->isHidden());
}

void RobustnessTest::errorBoxAgainAndAgain()
{
    for (int attempt = 0; attempt < 30; ++attempt) {
        const QString tooLarge = QString::number(2147483648LL + attempt * 7919LL) + QString(attempt, QLatin1Char('5'));
        Cell(4)->setText(tooLarge);
        QCOMPARE(CheckAndConfirm(), QStringLiteral("'%1' is not a valid integer value.").arg(tooLarge));
        QCOMPARE(Cell(4)->text(), tooLarge);
        QCOMPARE(form->Exercise().ActiveRow, 1);
    }
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
    QCOMPARE(QApplication::focusWidget(), Button());
}

QTEST_MAIN(RobustnessTest)
#include "RobustnessTest.moc"
