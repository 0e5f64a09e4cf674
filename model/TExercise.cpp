/*
 * Draws pairs of numbers from 1000 to 9999 until a trial run of Euclid's algorithm fits in
 * RowCount divisions. The trial works in the exercise's own fields and leaves Dividend as the
 * greatest common divisor and Divisor as 0. The pair itself is stored only after the loop.
 */
#include "TExercise.h"

#include <chrono>
#include <memory>
#include <random>
#include <utility>

namespace {

constexpr std::int32_t SmallestNumber = 1000;
constexpr std::int32_t NumberBound = 9000;

// Runs Euclid's algorithm on A and B as the grid will, counting the divisions.
void TrialRun(TExercise& exercise, std::int32_t a, std::int32_t b)
{
    exercise.Dividend = a;
    exercise.Divisor = b;
    exercise.StepCount = 0;
    do {
        exercise.Quotient = exercise.Dividend / exercise.Divisor;
        exercise.Remainder = exercise.Dividend % exercise.Divisor;
        exercise.Dividend = exercise.Divisor;
        exercise.Divisor = exercise.Remainder;
        ++exercise.StepCount;
    } while (exercise.Divisor != 0);
}

} // namespace

void NewExercise(TExercise& exercise, const TDraw& draw)
{
    std::int32_t a = 0;
    std::int32_t b = 0;
    do {
        a = draw(NumberBound) + SmallestNumber;
        b = draw(NumberBound) + SmallestNumber;
        // With the smaller number first, a division would go on swapping the two: 1000 / 9999
        // gives 0, remainder 1000.
        if (a < b)
            std::swap(a, b);
        TrialRun(exercise, a, b);
    } while (exercise.StepCount > RowCount);

    exercise.FirstNumber = a;
    exercise.SecondNumber = b;
    exercise.ActiveRow = 1;
}

TDraw RandomDraw()
{
    // Seeded once per exercise, and a run has one exercise.
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    // Shared, so that copies of the returned function draw on from one sequence instead of each
    // repeating it.
    auto generator = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(now));
    return [generator](std::int32_t bound) {
        return std::uniform_int_distribution<std::int32_t>(0, bound - 1)(*generator);
    };
}

void NewExercise(TExercise& exercise)
{
    NewExercise(exercise, RandomDraw());
}
