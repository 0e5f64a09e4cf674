/*
 * Lists the divisions of a pair and, from a row's texts and its division, derives the entries,
 * error and verdict a check must give. It uses only the grid's column count and the exercise's
 * fields, and calls none of the model's functions, so a mistake there is not repeated here.
 * SameState tells whether a check left an exercise untouched.
 */
#pragma once

// Euclid's algorithm and the judgement of a row, worked out for the tests independently of the
// model.

#include "EntryGrid.h"
#include "TExercise.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TDivision {
    std::int32_t Dividend, Divisor, Quotient, Remainder;

    // The expected value of grid column 1-4: dividend, divisor, quotient, remainder.
    std::int32_t Column(int column) const
    {
        const std::array<std::int32_t, ColumnCount> columns{Dividend, Divisor, Quotient, Remainder};
        return columns.at(static_cast<std::size_t>(column - 1));
    }
};

// The last division has remainder 0: 1001 and 1000 give 1001 / 1000 = 1 r 1, then 1000 / 1 = 1000
// r 0. A second number of 0 gives no divisions.
inline std::vector<TDivision> EuclidDivisions(std::int32_t a, std::int32_t b)
{
    std::vector<TDivision> steps;
    while (b != 0) {
        steps.push_back({a, b, a / b, a % b});
        const std::int32_t r = a % b;
        a = b;
        b = r;
    }
    return steps;
}

// What judging a row's texts against its division must give, from the texts alone.
struct TExpectedJudgement {
    std::vector<std::string> Entries;
    std::string ConversionError;
    std::size_t ConversionAt = SIZE_MAX; // the entry that stopped the check
    bool Accepted = true;
};

inline TExpectedJudgement ExpectedJudgement(const std::vector<std::string>& texts, const TDivision& division)
{
    const auto filtered = [](const std::string& text) {
        const bool digitsOnly = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        return digitsOnly && !text.empty() ? text : std::string(1, '0');
    };
    TExpectedJudgement expected;
    // The texts fill the row's last columns: two start at column 3, four at column 1.
    const int firstColumn = ColumnCount + 1 - static_cast<int>(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string entry = filtered(texts[i]);
        // Past the entry that stopped the check, texts are filtered but neither compared nor
        // erased.
        if (expected.ConversionAt != SIZE_MAX) {
            expected.Entries.push_back(entry);
            continue;
        }
        // Leading zeros do not count towards the size. For zeros alone the search gives npos,
        // which min cuts to the length, leaving an empty text that reads as 0.
        const std::string significant = entry.substr(std::min(entry.find_first_not_of('0'), entry.size()));
        // At equal length, text order is number order, so 2147483647 still passes and 2147483648
        // does not.
        if (significant.size() > 10 || (significant.size() == 10 && significant > "2147483647")) {
            expected.ConversionAt = i;
            expected.ConversionError = entry;
            expected.Accepted = false;
            expected.Entries.push_back(entry);
            continue;
        }
        std::int64_t value = 0;
        for (const char c : significant)
            value = value * 10 + (c - '0');
        const bool right = value == division.Column(firstColumn + static_cast<int>(i));
        expected.Entries.push_back(right ? entry : std::string());
        expected.Accepted = expected.Accepted && right;
    }
    return expected;
}

// A field added to TExercise must be compared here too, or a change to it goes unnoticed.
inline bool SameState(const TExercise& a, const TExercise& b)
{
    return a.FirstNumber == b.FirstNumber && a.SecondNumber == b.SecondNumber && a.Dividend == b.Dividend
        && a.Divisor == b.Divisor && a.Quotient == b.Quotient && a.Remainder == b.Remainder
        && a.StepCount == b.StepCount && a.ActiveRow == b.ActiveRow;
}
