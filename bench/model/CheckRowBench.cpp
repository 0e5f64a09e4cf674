// The row check on its own: one judgement of a row, as one click asks for it.
#include "ChosenDraw.h"
#include "EuclidOracle.h"
#include "RowCheck.h"
#include "RowTexts.h"

#include <QTest>

class CheckRowBench : public QObject {
    Q_OBJECT

private slots:
    void checkRow_data();
    void checkRow();
};

void CheckRowBench::checkRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("right");
    QTest::newRow("right row 1, row 2 opens") << 1 << true;
    QTest::newRow("right row 2, four cells") << 2 << true;
    QTest::newRow("right row 7, the praise") << 7 << true;
    QTest::newRow("wrong row 1, both cells erased") << 1 << false;
    QTest::newRow("wrong row 2, four cells erased") << 2 << false;
}

void CheckRowBench::checkRow()
{
    QFETCH(int, row);
    QFETCH(bool, right);
    // The pair takes all seven rows, so that the last row is the grid's last.
    constexpr std::int32_t first = 9999, second = 9973;
    const std::vector<TDivision> divisions = EuclidDivisions(first, second);
    QCOMPARE(divisions.size(), std::size_t{RowCount});
    TExercise before = ChosenExercise(first, second);
    for (int done = 1; done < row; ++done)
        QVERIFY(CheckRow(before, RightRowTexts(divisions[done - 1], done)).Accepted);
    const std::vector<std::string> texts = right ? RightRowTexts(divisions[row - 1], row) : WrongRowTexts(row);

    TRowCheckResult result;
    QBENCHMARK
    {
        TExercise exercise = before;
        result = CheckRow(exercise, texts);
    }
    QCOMPARE(result.Accepted, right);
    QCOMPARE(result.Finished, right && row == RowCount);
}

QTEST_APPLESS_MAIN(CheckRowBench)
#include "CheckRowBench.moc"
