/*
 * Holds one row check to its rules by comparing the exercise before and after it, the texts sent
 * and the result. BrokenRowCheckRule works out the divisions of the drawn pair and decides from
 * the active row and the number of texts whether there was a row to judge. It then asks one of two
 * rule sets, which return the text of the first rule broken, or null.
 */
#pragma once

// What a row check must keep, stated once for every test that sends CheckRow generated texts,
// with Euclid's algorithm worked out independently of the model.

#include "EntryGrid.h"
#include "EuclidOracle.h"
#include "PanelTexts.h"
#include "RowCheck.h"
#include "TExercise.h"

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace RowCheckRules {

// A check that has no row to judge: finished, never drawn, or not one text per learner cell.
inline const char* BrokenByAnUncheckedRow(const TExercise& before, const TExercise& after,
                                          const std::vector<std::string>& texts, const TRowCheckResult& result)
{
    if (!SameState(before, after))
        return "a check without a row to judge changes nothing in the exercise";
    // Not even filtered: "abc" must come back as "abc", not as "0".
    if (result.Entries != texts)
        return "a check without a row to judge gives the texts back as they were";
    if (result.Accepted || result.Finished || result.OpenRow != 0 || !result.PanelLines.empty())
        return "a check without a row to judge accepts, opens and writes nothing";
    if (!result.ConversionError.empty() || !result.ErrorMessage.empty())
        return "a check without a row to judge reports no error";
    return nullptr;
}

inline std::vector<TPanelLine> LinesOpening(int row)
{
    std::vector<TPanelLine> lines{{1, OpenRowInstruction(row)}};
    // Panel lines are compared exactly, and this text has no full stop, unlike StartPrompt.
    if (row == 2)
        lines.push_back({2, "Potom stlačte Skontroluj"});
    return lines;
}

// The praise and the greatest common divisor of the drawn pair, with the lines below them emptied.
inline std::vector<TPanelLine> LinesAtTheFinish(std::int32_t first, std::int32_t second)
{
    return {{1, "Výborne!"}, {2, FinishSentence(first, second, std::gcd(first, second))}, {3, ""}, {4, ""}};
}

// Needs an active row that has a division in `steps`, since it indexes with row - 1, and one text
// for each learner cell of that row. The order of the tests decides which rule is named when
// several are broken.
inline const char* BrokenByAJudgedRow(const TExercise& before, const TExercise& after,
                                      const std::vector<std::string>& texts, const TRowCheckResult& result,
                                      const std::vector<TDivision>& steps)
{
    const int row = before.ActiveRow;
    const TDivision& division = steps[static_cast<std::size_t>(row - 1)];
    const TExpectedJudgement expected = ExpectedJudgement(texts, division);
    if (result.Entries != expected.Entries)
        return "a right entry stays, a wrong one is erased, from one too large for a number on only filtered";
    if (result.ConversionError != expected.ConversionError)
        return "the conversion error names the first entry too large for a number";
    // For the entry 2147483648 the learner is told '2147483648' is not a valid integer value.
    const std::string message = expected.ConversionError.empty()
        ? std::string()
        : std::string("'").append(expected.ConversionError).append("' is not a valid integer value");
    if (result.ErrorMessage != message)
        return "the error message is the conversion's, naming that entry";
    if (result.Accepted != expected.Accepted)
        return "a row is accepted exactly when all its entries are right";
    if (after.FirstNumber != before.FirstNumber || after.SecondNumber != before.SecondNumber
        || after.StepCount != before.StepCount)
        return "a check keeps the drawn pair and its count of divisions";
    // Compared with the division rather than with `before`, and for rejected rows too: a fresh
    // exercise still holds the quotient and remainder of its trial run's last division.
    if (after.Quotient != division.Quotient || after.Remainder != division.Remainder)
        return "a check leaves the row's quotient and remainder";

    if (!result.Accepted) {
        // Here too `before` would mislead in row 1: after 1234 and 1000 are drawn, the trial run
        // has left Dividend 2 and Divisor 0, while a rejected check must leave 1234 and 1000.
        if (after.ActiveRow != row || after.Dividend != division.Dividend || after.Divisor != division.Divisor)
            return "a rejected row stays the active one, on its own division";
        if (result.Finished || result.OpenRow != 0 || !result.PanelLines.empty())
            return "a rejected row opens and writes nothing";
        return nullptr;
    }
    // This holds for the last row as well: 5321 and 5321 finish in row 1 and leave ActiveRow 2,
    // Dividend 5321 and Divisor 0. The active row is then past the last division, so a further
    // check counts as one without a row to judge.
    if (after.ActiveRow != row + 1 || after.Dividend != division.Divisor || after.Divisor != division.Remainder)
        return "an accepted row hands its divisor and remainder on to the next";
    const bool last = row == static_cast<int>(steps.size());
    if (result.Finished != last)
        return "the exercise finishes with the row whose remainder is 0";
    if (last) {
        if (result.OpenRow != 0 || result.PanelLines != LinesAtTheFinish(before.FirstNumber, before.SecondNumber))
            return "the finish opens no row and gives the greatest common divisor in the panel";
        return nullptr;
    }
    if (result.OpenRow != row + 1 || result.PanelLines != LinesOpening(row + 1))
        return "an accepted row opens the next and says so in the panel";
    return nullptr;
}

} // namespace RowCheckRules

// The first rule that checking `texts` broke, taking the exercise from `before` to `after` with
// `result`; empty when it kept them all.
inline std::string BrokenRowCheckRule(const TExercise& before, const TExercise& after,
                                      const std::vector<std::string>& texts, const TRowCheckResult& result)
{
    const std::vector<TDivision> steps = EuclidDivisions(before.FirstNumber, before.SecondNumber);
    const int row = before.ActiveRow;
    // The range is tested first, so LearnerCellCount is asked only about rows that have a
    // division. An exercise never drawn has the pair 0 and 0, hence no divisions and no row to
    // judge.
    const bool judged = row >= 1 && row <= static_cast<int>(steps.size())
        && texts.size() == static_cast<std::size_t>(LearnerCellCount(row));
    const char* broken = judged ? RowCheckRules::BrokenByAJudgedRow(before, after, texts, result, steps)
                                : RowCheckRules::BrokenByAnUncheckedRow(before, after, texts, result);
    // A std::string must not be built from a null pointer, so null becomes the empty text.
    return broken ? broken : "";
}
