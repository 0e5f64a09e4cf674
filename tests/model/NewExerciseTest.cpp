/*
 * Checks how NewExercise draws a pair of numbers and the state its trial run of Euclid's algorithm
 * leaves in a TExercise. Scripted draws pin down exact pairs, the swap into order and the redraw
 * of pairs that need too many divisions; real draws then check the same rules over many random
 * exercises. The expected division counts come from EuclidDivisions, and the greatest common
 * divisor from std::gcd. A scripted draw is 1000 less than the number it gives, so 234 stands for
 * 1234.
 */
#include "EuclidOracle.h"
#include "TExercise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Divisions Euclid's algorithm needs, counted independently of the model.
int Divisions(int a, int b)
{
    return static_cast<int>(EuclidDivisions(a, b).size());
}

// Hands out the scripted draws in order and records the bounds asked for.
struct ScriptedDraws {
    explicit ScriptedDraws(std::vector<std::int32_t> scripted)
        : draws(std::move(scripted))
    {
    }

    std::vector<std::int32_t> draws;
    std::vector<std::int32_t> bounds;
    std::size_t next = 0;

    // The returned function keeps a pointer to this object, so the object must outlive it and stay
    // where it is.
    TDraw Source()
    {
        return [this](std::int32_t bound) {
            bounds.push_back(bound);
            // Running out of script throws std::out_of_range, so an unexpected redraw fails the
            // test instead of looping on.
            return draws.at(next++);
        };
    }
};

} // namespace

TEST(TExercise, IsAllZeroBeforeNewExercise)
{
    const TExercise exercise;
    EXPECT_EQ(exercise.FirstNumber, 0);
    EXPECT_EQ(exercise.SecondNumber, 0);
    EXPECT_EQ(exercise.Dividend, 0);
    EXPECT_EQ(exercise.Divisor, 0);
    EXPECT_EQ(exercise.Quotient, 0);
    EXPECT_EQ(exercise.Remainder, 0);
    EXPECT_EQ(exercise.StepCount, 0);
    EXPECT_EQ(exercise.ActiveRow, 0);
}

// The draws are listed in the order they are handed out, the pair as it must be kept, larger
// first. The name becomes part of the test's name, so it must be unique and without spaces.
struct DrawCase {
    const char* name;
    std::int32_t firstDraw, secondDraw;
    std::int32_t first, second, steps, quotient;
};

class NewExerciseFromDraws : public testing::TestWithParam<DrawCase> {};

TEST_P(NewExerciseFromDraws, OrdersThePairAndLeavesTheTrialRun)
{
    const DrawCase& c = GetParam();
    ScriptedDraws script({c.firstDraw, c.secondDraw});
    TExercise exercise;
    NewExercise(exercise, script.Source());

    // Exactly two requests, each for 0 to 8999, also show that the pair was accepted without a
    // redraw.
    EXPECT_EQ(script.bounds, (std::vector<std::int32_t>{9000, 9000}));
    EXPECT_EQ(exercise.FirstNumber, c.first);
    EXPECT_EQ(exercise.SecondNumber, c.second);
    EXPECT_EQ(exercise.StepCount, c.steps);
    EXPECT_EQ(exercise.ActiveRow, 1);
    // After the last division the divisor has moved to the dividend and the remainder to the
    // divisor: 20 / 2 leaves 2 and 0.
    EXPECT_EQ(exercise.Dividend, std::gcd(c.first, c.second));
    EXPECT_EQ(exercise.Divisor, 0);
    EXPECT_EQ(exercise.Remainder, 0);
    EXPECT_EQ(exercise.Quotient, c.quotient);
}

INSTANTIATE_TEST_SUITE_P(Pairs, NewExerciseFromDraws,
                         testing::Values(
                             // 1234 and 1000 need seven divisions, the last 20 / 2 = 10 r 0.
                             DrawCase{"SmallerFirstIsSwapped", 0, 234, 1234, 1000, 7, 10},
                             DrawCase{"LargerFirstStays", 234, 0, 1234, 1000, 7, 10},
                             DrawCase{"EqualNumbers", 4321, 4321, 5321, 5321, 1, 1},
                             DrawCase{"SecondDividesFirst", 8000, 2000, 9000, 3000, 1, 3},
                             DrawCase{"Extremes", 8999, 0, 9999, 1000, 3, 999}),
                         [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

TEST(NewExercise, RedrawsBothNumbersWhileEightOrMoreDivisionsAreNeeded)
{
    // 2584 and 1597 are consecutive Fibonacci numbers: 16 divisions. 6765 and 4181: 17.
    ScriptedDraws script({597, 1584, 5765, 3181, 1000, 4000});
    TExercise exercise;
    NewExercise(exercise, script.Source());

    // Two pairs refused and a third taken use up all six draws; 1000 and 4000 become 2000 and
    // 5000, then swap.
    EXPECT_EQ(script.next, 6u);
    EXPECT_EQ(exercise.FirstNumber, 5000);
    EXPECT_EQ(exercise.SecondNumber, 2000);
    EXPECT_EQ(exercise.StepCount, 2);
}

TEST(NewExercise, AcceptsSevenDivisionsButNotEight)
{
    // Confirms with the oracle that the two scripted pairs lie on either side of the limit.
    ASSERT_EQ(Divisions(1021, 1000), 8);
    ASSERT_EQ(Divisions(1234, 1000), 7);

    ScriptedDraws script({21, 0, 234, 0});
    TExercise exercise;
    NewExercise(exercise, script.Source());
    EXPECT_EQ(script.next, 4u);
    EXPECT_EQ(exercise.FirstNumber, 1234);
    EXPECT_EQ(exercise.SecondNumber, 1000);
    EXPECT_EQ(exercise.StepCount, 7);
}

TEST(NewExercise, EveryRealDrawIsOrderedInRangeAndFitsTheGrid)
{
    for (int run = 0; run < 20000; ++run) {
        TExercise exercise;
        NewExercise(exercise);
        ASSERT_GE(exercise.SecondNumber, 1000);
        ASSERT_LE(exercise.SecondNumber, exercise.FirstNumber);
        ASSERT_LE(exercise.FirstNumber, 9999);
        ASSERT_EQ(exercise.StepCount, Divisions(exercise.FirstNumber, exercise.SecondNumber));
        ASSERT_LE(exercise.StepCount, 7);
        ASSERT_EQ(exercise.ActiveRow, 1);
        ASSERT_EQ(exercise.Dividend, std::gcd(exercise.FirstNumber, exercise.SecondNumber));
    }
}

TEST(NewExercise, RealDrawsCoverTheWholeRange)
{
    // Each starts at the opposite end of the range, so the exercises drawn have to move it.
    int smallest = 9999;
    int largest = 1000;
    for (int run = 0; run < 20000; ++run) {
        TExercise exercise;
        NewExercise(exercise);
        smallest = std::min(smallest, exercise.SecondNumber);
        largest = std::max(largest, exercise.FirstNumber);
    }
    // The margins of about 100 leave room for chance: with even draws, roughly one pair in 45 has
    // a number below 1100, hundreds in 20000 runs.
    EXPECT_LT(smallest, 1100);
    EXPECT_GT(largest, 9900);
}
