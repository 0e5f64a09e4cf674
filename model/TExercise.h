#pragma once

#include "EntryGrid.h"

#include <cstdint>
#include <functional>

// The one exercise of a run. Every field is zero until NewExercise fills it.
struct TExercise {
    std::int32_t FirstNumber = 0;
    std::int32_t SecondNumber = 0;
    std::int32_t Dividend = 0;
    std::int32_t Divisor = 0;
    std::int32_t Quotient = 0;
    std::int32_t Remainder = 0;
    std::int32_t StepCount = 0;
    std::int32_t ActiveRow = 0;
};

// A draw with bound n returns a uniformly distributed integer from 0 through n - 1.
using TDraw = std::function<std::int32_t(std::int32_t bound)>;

// Draws a pair that Euclid's algorithm finishes within as many divisions as the grid has rows.
void NewExercise(TExercise& exercise, const TDraw& draw);
// The same with RandomDraw.
void NewExercise(TExercise& exercise);

// Draws from a generator seeded once, from the clock.
TDraw RandomDraw();
