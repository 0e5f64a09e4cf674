/*
 * Checks the learner's entries for the active row against one step of Euclid's algorithm. CheckRow
 * cleans the texts, computes the quotient and remainder and empties each wrong entry; if none is
 * empty, Advance moves the exercise on. The state between calls lives in TExercise.
 */
#include "RowCheck.h"

#include "EConvertError.h"

#include <algorithm>
#include <cstddef>

namespace {

std::int32_t ExpectedValue(const TExercise& exercise, int column)
{
    switch (column) {
    case 1:
        return exercise.Dividend;
    case 2:
        return exercise.Divisor;
    case 3:
        return exercise.Quotient;
    default:
        return exercise.Remainder;
    }
}

// After a finish the divisor is 0: there is no division left to check.
bool HasRowToCheck(const TExercise& exercise)
{
    if (exercise.ActiveRow < 1 || exercise.ActiveRow > RowCount)
        return false;
    // Before row 1 is checked, CheckRow has not yet copied the drawn pair into Dividend and
    // Divisor, so the second number is tested instead. This also guards the division there.
    const std::int32_t divisor = exercise.ActiveRow == 1 ? exercise.SecondNumber : exercise.Divisor;
    return divisor > 0;
}

// Shifts the pair: 48 and 18 with remainder 12 become 18 and 12. When the remainder is 0, the new
// Dividend is the last divisor, hence the greatest common divisor.
void Advance(TExercise& exercise, TRowCheckResult& result)
{
    const int acceptedRow = exercise.ActiveRow;
    ++exercise.ActiveRow;
    exercise.Dividend = exercise.Divisor;
    exercise.Divisor = exercise.Remainder;

    if (exercise.Remainder == 0) {
        result.Finished = true;
        result.PanelLines = FinishLines(exercise.FirstNumber, exercise.SecondNumber, exercise.Dividend);
    } else if (acceptedRow < RowCount) {
        result.OpenRow = exercise.ActiveRow;
        result.PanelLines = OpenedRowLines(result.OpenRow);
    }
}

} // namespace

// A sign or space makes the whole entry 0; an empty text passes as it is.
std::string SanitizeEntry(std::string_view text)
{
    const bool digitsOnly = std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    return digitsOnly ? std::string(text) : std::string("0");
}

TRowCheckResult CheckRow(TExercise& exercise, const std::vector<std::string>& texts)
{
    TRowCheckResult result;
    result.Entries = texts;
    if (!HasRowToCheck(exercise) || texts.size() != static_cast<std::size_t>(LearnerCellCount(exercise.ActiveRow)))
        return result;

    if (exercise.ActiveRow == 1) {
        exercise.Dividend = exercise.FirstNumber;
        exercise.Divisor = exercise.SecondNumber;
    }
    for (std::string& entry : result.Entries)
        entry = SanitizeEntry(entry);
    // From here on an empty entry means a wrong one, so blanks must become 0 first; a blank
    // remainder thus counts as right when 0 is expected.
    for (std::string& entry : result.Entries) {
        if (entry.empty())
            entry.push_back('0');
    }
    exercise.Quotient = exercise.Dividend / exercise.Divisor;
    exercise.Remainder = exercise.Dividend % exercise.Divisor;

    // Entries start at the learner's first column, so in row 1 the first entry is compared with
    // the quotient.
    int column = FirstLearnerColumn(exercise.ActiveRow);
    for (std::string& entry : result.Entries) {
        try {
            if (StrToInt(entry) != ExpectedValue(exercise, column++))
                entry.clear();
        } catch (const EConvertError& error) {
            // Digits alone can still be too large, as 2147483648 is. The check stops here without
            // advancing, and later entries stay uncompared.
            result.ConversionError = entry;
            result.ErrorMessage = error.what();
            return result;
        }
    }

    result.Accepted = std::ranges::none_of(result.Entries, [](const std::string& entry) { return entry.empty(); });
    if (result.Accepted)
        Advance(exercise, result);
    return result;
}
