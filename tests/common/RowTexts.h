#pragma once

// What a learner types into a row: the right texts of a division, or texts that are wrong in
// every cell.

#include "EntryGrid.h"
#include "EuclidOracle.h"

#include <string>
#include <vector>

inline std::vector<std::string> RightRowTexts(const TDivision& division, int row)
{
    std::vector<std::string> texts;
    for (int column = FirstLearnerColumn(row); column <= ColumnCount; ++column)
        texts.push_back(std::to_string(division.Column(column)));
    return texts;
}

inline std::vector<std::string> WrongRowTexts(int row)
{
    // Every quotient is at least 1, and no remainder has five digits.
    const std::vector<std::string> wrong{"0", "99999", "0", "99999"};
    return {wrong.end() - LearnerCellCount(row), wrong.end()};
}
