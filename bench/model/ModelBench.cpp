// The exercise logic on its own: judging a row, playing an exercise through, drawing a pair.
#include "BenchReport.h"
#include "RowCheck.h"
#include "TExercise.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using TTexts = std::vector<std::string>;

// Fixed, so that every run of the benchmark judges the same exercises.
constexpr std::mt19937::result_type Seed = 20240611;
constexpr std::size_t ExerciseCount = 256;

// Keeps a reference, so the generator must outlive the returned function. The bound itself is
// never drawn: 10 gives 0 to 9.
TDraw UniformDraw(std::mt19937& generator)
{
    return [&generator](std::int32_t bound) {
        return std::uniform_int_distribution<std::int32_t>(0, bound - 1)(generator);
    };
}

// The learner's right texts, row by row, from Euclid's algorithm worked apart from the model.
std::vector<TTexts> RightRows(const TExercise& exercise)
{
    // The first row holds only quotient and remainder, since its numbers are given. For 48 and 18
    // the rows are 2, 12; then 18, 12, 1, 6; then 12, 6, 2, 0.
    std::vector<TTexts> rows;
    std::int32_t a = exercise.FirstNumber;
    std::int32_t b = exercise.SecondNumber;
    while (b != 0) {
        TTexts all{std::to_string(a), std::to_string(b), std::to_string(a / b), std::to_string(a % b)};
        rows.push_back(rows.empty() ? TTexts(all.begin() + 2, all.end()) : all);
        const std::int32_t r = a % b;
        a = b;
        b = r;
    }
    return rows;
}

struct TPlayedExercise {
    TExercise Start;
    std::vector<TTexts> Rows;
};

// Drawn once, on the first call, and then shared, so benchmarks can take it before their loop
// without timing the drawing.
const std::vector<TPlayedExercise>& Exercises()
{
    static const std::vector<TPlayedExercise> exercises = [] {
        std::mt19937 generator(Seed);
        std::vector<TPlayedExercise> drawn;
        while (drawn.size() < ExerciseCount) {
            TExercise exercise;
            NewExercise(exercise, UniformDraw(generator));
            drawn.push_back({exercise, RightRows(exercise)});
        }
        return drawn;
    }();
    return exercises;
}

struct TRowToCheck {
    TExercise Before;
    TTexts Right;
};

// `row` of the first drawn exercise that has a second row, the rows above it checked right.
TRowToCheck RowToCheck(int row)
{
    // Only rows 1 and 2 may be asked for, since the chosen exercise is sure of no more. Rows count
    // from 1, the vector from 0.
    const auto& exercises = Exercises();
    const auto found = std::find_if(exercises.begin(), exercises.end(),
                                    [](const TPlayedExercise& e) { return e.Rows.size() >= 2; });
    TExercise exercise = found->Start;
    for (int done = 1; done < row; ++done)
        CheckRow(exercise, found->Rows[static_cast<std::size_t>(done - 1)]);
    return {exercise, found->Rows[static_cast<std::size_t>(row - 1)]};
}

TTexts WrongTexts(int row)
{
    // Every quotient is at least 1, and no remainder has five digits.
    const TTexts wrong{"0", "99999", "0", "99999"};
    // Row 1 has two cells and takes only the first two texts.
    return {wrong.begin(), wrong.begin() + LearnerCellCount(row)};
}

void BM_CheckRightRow(benchmark::State& state)
{
    const TRowToCheck check = RowToCheck(static_cast<int>(state.range(0)));
    const TTexts& texts = check.Right;
    for (auto _ : state) {
        // Each iteration needs a fresh copy, because an accepted row moves the exercise on; the
        // copying is part of the time.
        TExercise exercise = check.Before;
        TRowCheckResult result = CheckRow(exercise, texts);
        benchmark::DoNotOptimize(result);
        // An error marks the run as failed, and the program then ends with status 1 instead of
        // writing a table from wrong work.
        if (!result.Accepted) {
            state.SkipWithError("the right row was not accepted");
            break;
        }
    }
}
// The arguments are row numbers and become part of the names, such as BM_CheckRightRow/1, that
// WriteMarkdown looks up.
BENCHMARK(BM_CheckRightRow)->Arg(1)->Arg(2);

void BM_CheckWrongRow(benchmark::State& state)
{
    const int row = static_cast<int>(state.range(0));
    const TRowToCheck check = RowToCheck(row);
    const TTexts texts = WrongTexts(row);
    for (auto _ : state) {
        TExercise exercise = check.Before;
        TRowCheckResult result = CheckRow(exercise, texts);
        benchmark::DoNotOptimize(result);
        // The row must be refused and must also stay the active one.
        if (result.Accepted || exercise.ActiveRow != row) {
            state.SkipWithError("the wrong row was accepted");
            break;
        }
    }
}
BENCHMARK(BM_CheckWrongRow)->Arg(1)->Arg(2);

// One drawn exercise per iteration, every row right, to the praise at the end.
void BM_PlayWholeExercise(benchmark::State& state)
{
    const auto& exercises = Exercises();
    std::size_t next = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        // The index wraps round, so more iterations than exercises start the list again.
        const TPlayedExercise& played = exercises[next++ % exercises.size()];
        TExercise exercise = played.Start;
        bool finished = false;
        for (const TTexts& texts : played.Rows) {
            TRowCheckResult result = CheckRow(exercise, texts);
            benchmark::DoNotOptimize(result);
            // Overwritten row by row, so only the last row's answer counts.
            finished = result.Finished;
        }
        if (!finished) {
            state.SkipWithError("the exercise did not finish");
            break;
        }
        rows += static_cast<std::int64_t>(played.Rows.size());
    }
    // The library divides by the iterations: 1280 rows in 256 iterations give 5.
    state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayWholeExercise);

// Through the scripted-draw seam: a pair is two draws, and a pair Euclid's algorithm does not
// finish within the grid's rows is drawn again.
void BM_NewExercise(benchmark::State& state)
{
    std::mt19937 generator(Seed);
    std::int64_t draws = 0;
    // Counts calls, which shows how often a pair was refused: 6 draws in 2 iterations are 3 pairs,
    // reported as 1.5.
    const TDraw draw = [&](std::int32_t bound) {
        ++draws;
        return std::uniform_int_distribution<std::int32_t>(0, bound - 1)(generator);
    };
    TExercise exercise;
    for (auto _ : state) {
        NewExercise(exercise, draw);
        benchmark::DoNotOptimize(exercise);
    }
    state.counters["pairs_drawn"] = benchmark::Counter(draws / 2.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NewExercise);

// As the program draws its one exercise: a generator seeded from the clock each time.
void BM_NewExerciseClockSeeded(benchmark::State& state)
{
    TExercise exercise;
    for (auto _ : state) {
        NewExercise(exercise);
        benchmark::DoNotOptimize(exercise);
    }
}
BENCHMARK(BM_NewExerciseClockSeeded);

// The -1 for a benchmark without a figure is below any time, so the maximum in WriteMarkdown
// passes over it.
double Figure(const TBenchRun& run, const std::string& name)
{
    const TBenchFigure* figure = run.Find(name);
    return figure ? figure->Nanoseconds : -1;
}

bool WriteMarkdown(const TBenchRun& run)
{
    std::ofstream out(run.MarkdownPath());
    out << "| benchmark | time per iteration | notes |\n|---|---|---|\n";
    const auto line = [&](const std::string& name, const std::string& what, const std::string& notes) {
        // A benchmark that was filtered out gets no table row.
        if (const TBenchFigure* figure = run.Find(name))
            out << "| " << what << " | " << FormatDuration(figure->Nanoseconds) << " | " << notes << " |\n";
    };
    const TBenchFigure* whole = run.Find("BM_PlayWholeExercise");
    // at throws when the counter is missing, so the name has to match the one set in the
    // benchmark.
    const double rows = whole ? whole->Counters.at("rows") : 0;
    const TBenchFigure* drawing = run.Find("BM_NewExercise");
    char notes[128] = "";
    if (whole)
        std::snprintf(notes, sizeof notes, "%.2f rows on average, %s a row", rows,
                      FormatDuration(whole->Nanoseconds / rows).c_str());
    line("BM_CheckRightRow/1", "`CheckRow`, right row 1 (2 cells)", "accepted, row 2 opens");
    line("BM_CheckRightRow/2", "`CheckRow`, right row 2 (4 cells)", "accepted");
    line("BM_CheckWrongRow/1", "`CheckRow`, wrong row 1", "both cells erased");
    line("BM_CheckWrongRow/2", "`CheckRow`, wrong row 2", "all four cells erased");
    line("BM_PlayWholeExercise", "a whole exercise played right to the end", notes);
    // Reuses the buffer. When there is no drawing figure the older text stays in it, but line then
    // prints no row either.
    if (drawing)
        std::snprintf(notes, sizeof notes, "%.3f pairs drawn for each pair accepted", drawing->Counters.at("pairs_drawn"));
    line("BM_NewExercise", "`NewExercise` through the draw seam, `std::mt19937`", notes);
    line("BM_NewExerciseClockSeeded", "`NewExercise` as the program calls it",
         "seeds a new `std::mt19937` from the clock");

    double worst = 0;
    for (const char* name : {"BM_CheckRightRow/1", "BM_CheckRightRow/2", "BM_CheckWrongRow/1", "BM_CheckWrongRow/2"})
        worst = std::max(worst, Figure(run, name));
    // The average row of a whole exercise competes too: 2000 ns over 5 rows count as 400 ns.
    if (whole)
        worst = std::max(worst, whole->Nanoseconds / rows);
    // With no figure at all the worst stays 0, which is not counted as met.
    out << "\n| target | measured | met |\n|---|---|---|\n"
        << "| a row check under 1 µs | slowest row check " << FormatDuration(worst) << " | "
        << Verdict(worst > 0 && worst < 1000) << " |\n";
    // The stream keeps an error from opening or writing, so this one check covers both.
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    TBenchRun run(argc, argv);
    return run.RunAndWrite(WriteMarkdown);
}
