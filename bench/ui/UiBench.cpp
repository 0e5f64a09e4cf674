// A click on the Check button until the window has painted the answer.
#include "ChosenDraw.h"
#include "EuclidOracle.h"
#include "FormAccess.h"
#include "RowTexts.h"
#include "TForm1.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// The pair takes all seven rows, so that the last row is the grid's last.
constexpr std::int32_t First = 9999;
constexpr std::int32_t Second = 9973;

class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QObject* watched) { watched->installEventFilter(this); }
    int Paints = 0;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && receiver->isWidgetType())
            ++Paints;
        return false;
    }
};

void Fill(const TForm1& form, int row, const std::vector<std::string>& texts)
{
    const QList<QLineEdit*> cells = FormLearnerCells(form, row);
    for (qsizetype i = 0; i < cells.size(); ++i)
        cells[i]->setText(QString::fromStdString(texts[static_cast<std::size_t>(i)]));
}

} // namespace

class UiBench : public QObject {
    Q_OBJECT

private slots:
    void click_data();
    void click();
};

void UiBench::click_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("right");
    QTest::newRow("wrong row 1, cells erased") << 1 << false;
    QTest::newRow("right row 1, row 2 opens and the panel is rewritten") << 1 << true;
    QTest::newRow("right row 7, the praise and the button hidden") << 7 << true;
}

void UiBench::click()
{
    QFETCH(int, row);
    QFETCH(bool, right);
    const std::vector<TDivision> divisions = EuclidDivisions(First, Second);
    TForm1 form(ChosenDraw(First, Second));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int done = 1; done < row; ++done) {
        Fill(form, done, RightRowTexts(divisions[done - 1], done));
        QTest::mouseClick(FormCheckButton(form), Qt::LeftButton);
    }
    Fill(form, row, right ? RightRowTexts(divisions[row - 1], row) : WrongRowTexts(row));
    // Whatever is left to paint is painted before the click.
    QTest::qWait(50);

    TPaintCounter counter(QCoreApplication::instance());
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(FormCheckButton(form), Qt::LeftButton);
    // The window's update request among them: it paints what the click changed, in one pass.
    QCoreApplication::sendPostedEvents();
    // QBENCHMARK times in whole milliseconds, and a click takes less: Qt Test is handed the
    // time and reports the median of its -median rounds.
    QTest::setBenchmarkResult(static_cast<qreal>(timer.nsecsElapsed()), QTest::WalltimeNanoseconds);
    QVERIFY(counter.Paints > 0);
    QCOMPARE(form.Exercise().ActiveRow, right ? row + 1 : row);
    for (const QLineEdit* cell : FormLearnerCells(form, row))
        QCOMPARE(cell->text().isEmpty(), !right);
}

QTEST_MAIN(UiBench)
#include "UiBench.moc"
