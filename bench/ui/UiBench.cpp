// A click on the Check button until the window has painted the answer.
#include "ChosenDraw.h"
#include "EuclidOracle.h"
#include "FormAccess.h"
#include "RowTexts.h"
#include "TForm1.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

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
    // The pair takes all seven rows, so that the last row is the grid's last.
    constexpr std::int32_t first = 9999, second = 9973;
    const std::vector<TDivision> divisions = EuclidDivisions(first, second);
    TForm1 form(ChosenDraw(first, second));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (int done = 1; done < row; ++done) {
        Fill(form, done, RightRowTexts(divisions[done - 1], done));
        QTest::mouseClick(FormCheckButton(form), Qt::LeftButton);
    }
    // What is left to paint before the click is painted first, so that the click's time is its own.
    TPaintCounter counter(QCoreApplication::instance());
    Fill(form, row, right ? RightRowTexts(divisions[row - 1], row) : WrongRowTexts(row));
    QVERIFY(QTest::qWaitFor([&] { return counter.Paints > 0; }));

    counter.Paints = 0;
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
