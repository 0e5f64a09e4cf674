#pragma once

// The entry grid: seven rows of four cells, dividend, divisor, quotient and remainder, numbered
// 1 to 28 row by row. Row 1's dividend and divisor are the drawn numbers, not the learner's.

inline constexpr int RowCount = 7;
inline constexpr int ColumnCount = 4;
inline constexpr int CellCount = RowCount * ColumnCount;

// The number in the name of the cell at row 1-7, column 1-4.
constexpr int CellNumber(int row, int column)
{
    return ColumnCount * (row - 1) + column;
}

// The learner fills the columns from this one to the last.
constexpr int FirstLearnerColumn(int row)
{
    return row == 1 ? 3 : 1;
}

constexpr int LearnerCellCount(int row)
{
    return ColumnCount + 1 - FirstLearnerColumn(row);
}
