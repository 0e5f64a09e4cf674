// A click on the Check button of a shown window until the window has painted the answer,
// on the offscreen platform.
#include "BenchReport.h"
#include "TForm1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// Counts the paint events of every widget, so that a wait can end once the window has painted.
class TPaintCounter : public QObject {
public:
    using QObject::QObject;
    int Paints = 0;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && receiver->isWidgetType())
            ++Paints;
        return false;
    }
};

TPaintCounter* Counter = nullptr;

// A paint pass is handled within one event, so once a paint is seen the pass is over.
bool AwaitPaint()
{
    const int before = Counter->Paints;
    const QDeadlineTimer deadline(2000);
    while (Counter->Paints == before) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// Lets whatever was left to paint be painted, outside the measurement.
void SettlePaints()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

class TShownForm {
public:
    TShownForm()
        : FForm(std::make_unique<TForm1>())
    {
        FForm->show();
        FExposed = QTest::qWaitForWindowExposed(FForm.get());
        SettlePaints();
    }

    bool Exposed() const { return FExposed; }

    TForm1& Form() const { return *FForm; }
    QPushButton* Button() const { return FForm->findChild<QPushButton*>(QStringLiteral("Button2")); }

    QLineEdit* Cell(int row, int column) const
    {
        return FForm->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(4 * (row - 1) + column));
    }

    std::vector<QLineEdit*> LearnerCells(int row) const
    {
        std::vector<QLineEdit*> cells;
        for (int column = row == 1 ? 3 : 1; column <= 4; ++column)
            cells.push_back(Cell(row, column));
        return cells;
    }

    int ActiveRow() const { return FForm->Exercise().ActiveRow; }

    // The right texts of the active row, from Euclid's algorithm on the window's own numbers.
    QStringList RightTexts() const
    {
        int a = Cell(1, 1)->text().toInt();
        int b = Cell(1, 2)->text().toInt();
        for (int row = 1; row < ActiveRow(); ++row) {
            const int r = a % b;
            a = b;
            b = r;
        }
        const QStringList all{QString::number(a), QString::number(b), QString::number(a / b),
                              QString::number(a % b)};
        return ActiveRow() == 1 ? all.mid(2) : all;
    }

    void Fill(const QStringList& texts) const
    {
        const std::vector<QLineEdit*> cells = LearnerCells(ActiveRow());
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i]->setText(texts[static_cast<qsizetype>(i)]);
        SettlePaints();
    }

    bool ActiveRowEmpty() const
    {
        for (const QLineEdit* cell : LearnerCells(ActiveRow())) {
            if (!cell->text().isEmpty())
                return false;
        }
        return true;
    }

private:
    std::unique_ptr<TForm1> FForm;
    bool FExposed = false;
};

QStringList WrongTexts(int row)
{
    // Every quotient is at least 1, and no remainder has five digits.
    const QStringList wrong{QStringLiteral("0"), QStringLiteral("99999"), QStringLiteral("0"), QStringLiteral("99999")};
    return wrong.mid(0, row == 1 ? 2 : 4);
}

// How the click is followed: by waiting for the paint it causes, or by painting every widget of
// the window again, as when all of it is uncovered.
enum TAfterClick { AwaitTheNextPaint, RepaintTheWindow };

bool AnswerClick(TShownForm& shown, TAfterClick after)
{
    QTest::mouseClick(shown.Button(), Qt::LeftButton);
    if (after == RepaintTheWindow) {
        // repaint() alone paints only what is dirty, children included.
        for (QWidget* widget : shown.Form().findChildren<QWidget*>())
            widget->update();
        shown.Form().repaint();
        return true;
    }
    return AwaitPaint();
}

// The widgets painted per click, to show how much of the window a click repaints.
void CountPaints(benchmark::State& state, std::int64_t paints)
{
    state.counters["paints"] = benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
}

void BM_ClickOnAWrongRow(benchmark::State& state)
{
    const auto after = static_cast<TAfterClick>(state.range(0));
    TShownForm shown;
    if (!shown.Exposed())
        state.SkipWithError("the window was not shown");
    std::int64_t paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shown.Fill(WrongTexts(shown.ActiveRow()));
        const int before = Counter->Paints;
        state.ResumeTiming();

        const bool painted = AnswerClick(shown, after);

        state.PauseTiming();
        paints += Counter->Paints - before;
        if (!painted || !shown.ActiveRowEmpty() || shown.ActiveRow() != 1) {
            state.SkipWithError("the wrong row was not answered by erasing it");
            break;
        }
        state.ResumeTiming();
    }
    CountPaints(state, paints);
}
BENCHMARK(BM_ClickOnAWrongRow)->Arg(AwaitTheNextPaint)->Arg(RepaintTheWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Row after row of right answers; a finished exercise makes way for a new window.
void BM_ClickOnARightRow(benchmark::State& state)
{
    auto shown = std::make_unique<TShownForm>();
    std::int64_t paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!shown->Button()->isVisible())
            shown = std::make_unique<TShownForm>();
        if (!shown->Exposed()) {
            state.SkipWithError("the window was not shown");
            break;
        }
        const int row = shown->ActiveRow();
        shown->Fill(shown->RightTexts());
        const int before = Counter->Paints;
        state.ResumeTiming();

        const bool painted = AnswerClick(*shown, AwaitTheNextPaint);

        state.PauseTiming();
        paints += Counter->Paints - before;
        if (!painted || shown->ActiveRow() != row + 1) {
            state.SkipWithError("the right row was not accepted");
            break;
        }
        state.ResumeTiming();
    }
    CountPaints(state, paints);
}
BENCHMARK(BM_ClickOnARightRow)->Unit(benchmark::kMicrosecond)->UseRealTime();

bool WriteMarkdown(const TBenchRun& run)
{
    std::ofstream out(run.MarkdownPath());
    out << "On the `" << QGuiApplication::platformName().toStdString() << "` platform of Qt " << qVersion()
        << ", the mouse click sent by `QTest::mouseClick` to the shown window's `Button2`.\n\n"
        << "| benchmark | time per click | widgets painted per click |\n|---|---|---|\n";
    double worst = 0;
    const auto line = [&](const char* name, const char* what) {
        if (const TBenchFigure* figure = run.Find(name)) {
            char paints[16];
            std::snprintf(paints, sizeof paints, "%.1f", figure->Counters.at("paints"));
            out << "| " << what << " | " << FormatDuration(figure->Nanoseconds) << " | " << paints << " |\n";
            worst = std::max(worst, figure->Nanoseconds);
        }
    };
    line("BM_ClickOnAWrongRow/0", "click on a wrong row 1 until the next paint of the window (cells erased)");
    line("BM_ClickOnAWrongRow/1", "click on a wrong row 1, then every widget of the window painted again");
    line("BM_ClickOnARightRow", "click on a right row until the next paint (next row opened, panel rewritten, or praise)");
    out << "\n| target | measured | met |\n|---|---|---|\n"
        << "| a click answered within 16 ms | slowest " << FormatDuration(worst) << " | "
        << Verdict(worst > 0 && worst <= 16e6) << " |\n";
    return static_cast<bool>(out);
}

// The offscreen platform says so at every window shown; nothing here depends on it.
QtMessageHandler StandardHandler = nullptr;

void DropSizeHintNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support propagateSizeHints")))
        StandardHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TBenchRun run(argc, argv);
    StandardHandler = qInstallMessageHandler(DropSizeHintNotice);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    TPaintCounter counter;
    Counter = &counter;
    application.installEventFilter(&counter);

    return run.RunAndWrite(WriteMarkdown);
}
