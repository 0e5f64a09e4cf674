#pragma once

#include "TExercise.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

// A draw that gives first, then second, both 1000 to 9999, so that NewExercise sets exactly that
// pair, the larger number first. A pair that Euclid's algorithm does not finish within the grid's
// rows would be drawn again: the draw then throws std::out_of_range instead of looping.
inline TDraw ChosenDraw(std::int32_t first, std::int32_t second)
{
    const std::array<std::int32_t, 2> draws{first - 1000, second - 1000};
    auto next = std::make_shared<std::size_t>(0);
    return [draws, next](std::int32_t) { return draws.at((*next)++); };
}

// The exercise on that pair, through the model's own drawing.
inline TExercise ChosenExercise(std::int32_t first, std::int32_t second)
{
    TExercise exercise;
    NewExercise(exercise, ChosenDraw(first, second));
    return exercise;
}
