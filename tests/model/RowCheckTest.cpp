/*
 * Checks how the typed rows of a Euclidean division exercise are filtered, judged and carried into
 * the exercise state. The row tests pass texts to CheckRow and look at the TRowCheckResult it
 * returns and at the TExercise it changes in place. Expected rows are literal values or come from
 * EuclidDivisions and RightRowTexts. Rows are reached in order, so a test of a later row first has
 * the earlier ones accepted.
 */
#include "RowCheck.h"
#include "ChosenDraw.h"
#include "EuclidOracle.h"
#include "PanelTexts.h"
#include "RowCheckRules.h"
#include "RowJudgements.h"
#include "RowTexts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

} // namespace

struct SanitizeCase {
    const char* name;
    // A std::string rather than a C string, as one of the texts carries a NUL byte with another
    // character after it.
    std::string text;
    std::string sanitized;
};

class SanitizeEntryTest : public testing::TestWithParam<SanitizeCase> {};

TEST_P(SanitizeEntryTest, KeepsOnlyPureDigitText)
{
    EXPECT_EQ(SanitizeEntry(GetParam().text), GetParam().sanitized);
}

// One character that is not an ASCII digit turns the whole text into "0", even in " 7" or "+7".
// Empty text stays empty, and digits pass unchanged whatever their value. The text with a NUL
// gives its length, 3, or it would end after "1"; its literal is split because "\02" would be read
// as one octal escape.
INSTANTIATE_TEST_SUITE_P(Texts, SanitizeEntryTest,
                         testing::Values(SanitizeCase{"LeadingSpace", " 7", "0"}, SanitizeCase{"PlusSign", "+7", "0"},
                                         SanitizeCase{"TrailingPoint", "7.", "0"}, SanitizeCase{"MinusZero", "-0", "0"},
                                         SanitizeCase{"TrailingLetter", "7a", "0"},
                                         SanitizeCase{"ArabicIndicSeven", "\xd9\xa7", "0"},
                                         SanitizeCase{"FullwidthSeven", "\xef\xbc\x97", "0"},
                                         SanitizeCase{"InvalidUtf8", "1\xff", "0"},
                                         SanitizeCase{"EmbeddedNul",
                                                      std::string("1\0"
                                                                  "2",
                                                                  3),
                                                      "0"},
                                         SanitizeCase{"Empty", "", ""}, SanitizeCase{"LeadingZeros", "007", "007"},
                                         SanitizeCase{"TooLargeDigits", "99999999999", "99999999999"}),
                         [](const testing::TestParamInfo<SanitizeCase>& info) { return info.param.name; });

// As GoogleTest reports a case: by what it is about rather than by its bytes.
void PrintTo(const TRowJudgement& judgement, std::ostream* out)
{
    *out << Described(judgement);
}

class JudgeRow : public testing::TestWithParam<TRowJudgement> {};

TEST_P(JudgeRow, ErasesExactlyTheWrongEntries)
{
    const TRowJudgement& judgement = GetParam();
    TExercise exercise = ChosenExercise(judgement.First, judgement.Second);
    const std::vector<TDivision> steps = EuclidDivisions(exercise.FirstNumber, exercise.SecondNumber);
    // CheckRow judges the active row only, so the rows before the judged one are played right
    // first. Rows count from 1 and steps from 0: row 3 is reached through steps[0] and steps[1].
    for (int row = 1; row < judgement.Row; ++row)
        ASSERT_TRUE(CheckRow(exercise, RightRowTexts(steps[static_cast<std::size_t>(row - 1)], row)).Accepted);
    const TExercise before = exercise;

    const TRowCheckResult result = CheckRow(exercise, judgement.Typed);

    EXPECT_EQ(result.Entries, judgement.Shown);
    EXPECT_TRUE(result.ConversionError.empty());
    EXPECT_TRUE(result.ErrorMessage.empty());
    EXPECT_EQ(result.Accepted, judgement.Outcome != TRowOutcome::Rejected);
    EXPECT_EQ(result.Finished, judgement.Outcome == TRowOutcome::Finished);
    EXPECT_EQ(result.OpenRow, judgement.Outcome == TRowOutcome::Opened ? judgement.Row + 1 : 0);
    // The active row moves on at the finish too: an exercise finished in row 1 is left with
    // ActiveRow 2.
    EXPECT_EQ(exercise.ActiveRow, judgement.Outcome == TRowOutcome::Rejected ? judgement.Row : judgement.Row + 1);
    // The exercise's numbers and the panel's lines, as Euclid's algorithm has them.
    EXPECT_EQ(BrokenRowCheckRule(before, exercise, judgement.Typed, result), "");
}

namespace {

// GoogleTest names a case in letters and digits only: each word of its description capitalised.
std::string CaseName(const testing::TestParamInfo<TRowJudgement>& info)
{
    std::string name;
    // True at the start and after each dropped character, so "a b-c" gives "ABC". Descriptions
    // that differ only in dropped characters would share a name, which GoogleTest refuses within
    // one suite.
    bool wordStart = true;
    for (const char c : Described(info.param)) {
        const bool letterOrDigit = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (letterOrDigit)
            name.push_back(wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
        wordStart = !letterOrDigit;
    }
    return name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Rows, JudgeRow, testing::ValuesIn(RowJudgements), CaseName);

// 1234 = 1 * 1000 + 234, so "1" stands and "235" is erased. The exercise holds the right quotient
// and remainder even after a rejection, and the second check gives no credit for the "1" that
// stood in the first.
TEST(CheckRow, RejectedRowIsJudgedWholeAgainNextTime)
{
    TExercise exercise = ChosenExercise(1234, 1000);
    EXPECT_EQ(CheckRow(exercise, {"1", "235"}).Entries, (Texts{"1", ""}));
    EXPECT_EQ(exercise.Quotient, 1);
    EXPECT_EQ(exercise.Remainder, 234);

    // The quotient that was right is now changed to a wrong one: it is erased too.
    const TRowCheckResult again = CheckRow(exercise, {"7", "234"});
    EXPECT_EQ(again.Entries, (Texts{"", "234"}));
    EXPECT_FALSE(again.Accepted);
    EXPECT_EQ(exercise.ActiveRow, 1);
}

// An accepted row hands its divisor and remainder on as the next dividend and divisor, here 1000
// and 234. Later openings send only the first of the two panel lines.
TEST(CheckRow, FirstRowAcceptedOpensSecondRowWithBothLines)
{
    TExercise exercise = ChosenExercise(1234, 1000);
    const TRowCheckResult result = CheckRow(exercise, {"1", "234"});

    EXPECT_TRUE(result.Accepted);
    EXPECT_FALSE(result.Finished);
    EXPECT_EQ(result.OpenRow, 2);
    EXPECT_EQ(
        result.PanelLines,
        (std::vector<TPanelLine>{{1, "Do okienok v druhom riadku vpíšte čísla podľa pravidiel Euklidovho algoritmu."},
                                 {2, "Potom stlačte Skontroluj"}}));
    EXPECT_EQ(exercise.ActiveRow, 2);
    EXPECT_EQ(exercise.Dividend, 1000);
    EXPECT_EQ(exercise.Divisor, 234);
}

// 5321 = 1 * 5321 + 0. The empty remainder counts as 0 and is shown as "0", although SanitizeEntry
// leaves empty text empty.
TEST(CheckRow, EqualNumbersFinishAtOnceWithAnEmptyRemainder)
{
    TExercise exercise = ChosenExercise(5321, 5321);
    const TRowCheckResult result = CheckRow(exercise, {"1", ""});

    EXPECT_EQ(result.Entries, (Texts{"1", "0"}));
    EXPECT_TRUE(result.Accepted);
    EXPECT_TRUE(result.Finished);
    EXPECT_EQ(result.OpenRow, 0);
    EXPECT_EQ(
        result.PanelLines,
        (std::vector<TPanelLine>{
            {1, "Výborne!"}, {2, "Najväčším spoločným deliteľom čísel 5321 a 5321 je číslo 5321."}, {3, ""}, {4, ""}}));
    EXPECT_EQ(exercise.ActiveRow, 2);
    // Dividend has taken over the last divisor, which is the GCD, and Divisor the remainder 0.
    EXPECT_EQ(exercise.Dividend, 5321);
    EXPECT_EQ(exercise.Divisor, 0);
}

// Row 2 of this pair is 1000 = 4 * 234 + 64. "999" is compared and erased, then "99999999999"
// cannot be converted and the check stops. "abc" is filtered to "0" but not erased, though 4 was
// due, and "2147483648", also too large, goes unreported.
TEST(CheckRow, ConversionFailureStopsAtTheEntryAndChangesNothingElse)
{
    TExercise exercise = ChosenExercise(1234, 1000);
    ASSERT_TRUE(CheckRow(exercise, {"1", "234"}).Accepted);
    const TExercise before = exercise;

    const TRowCheckResult result = CheckRow(exercise, {"999", "99999999999", "abc", "2147483648"});

    // Entries before the failing one are compared; it and those after it are only filtered.
    EXPECT_EQ(result.Entries, (Texts{"", "99999999999", "0", "2147483648"}));
    EXPECT_EQ(result.ConversionError, "99999999999");
    EXPECT_EQ(result.ErrorMessage, "'99999999999' is not a valid integer value");
    EXPECT_FALSE(result.Accepted);
    EXPECT_EQ(result.OpenRow, 0);
    EXPECT_TRUE(result.PanelLines.empty());
    EXPECT_EQ(exercise.ActiveRow, before.ActiveRow);
    EXPECT_EQ(exercise.Dividend, before.Dividend);
    EXPECT_EQ(exercise.Divisor, before.Divisor);

    // Corrected, the same row is accepted.
    EXPECT_TRUE(CheckRow(exercise, {"1000", "234", "4", "64"}).Accepted);
}

// The largest 32-bit signed integer is 2147483647, so this is the first value to fail. The
// quotient stops the check, so the empty remainder becomes "0" without being compared with 234.
TEST(CheckRow, ConversionFailureInTheFirstRowAtTheSmallestTooLargeValue)
{
    TExercise exercise = ChosenExercise(1234, 1000);
    const TRowCheckResult result = CheckRow(exercise, {"2147483648", ""});
    EXPECT_EQ(result.ConversionError, "2147483648");
    EXPECT_EQ(result.Entries, (Texts{"2147483648", "0"}));
    EXPECT_EQ(exercise.ActiveRow, 1);
}

// Row 1 takes two texts, the quotient and the remainder; later rows take four. Lists of none, one
// and four are refused here, even the four whose numbers are right.
TEST(CheckRow, WrongNumberOfTextsChangesNothing)
{
    TExercise exercise = ChosenExercise(1234, 1000);
    const TExercise before = exercise;
    for (const Texts& texts : {Texts{}, Texts{"1"}, Texts{"1234", "1000", "1", "234"}}) {
        const TRowCheckResult result = CheckRow(exercise, texts);
        EXPECT_EQ(result.Entries, texts);
        EXPECT_FALSE(result.Accepted);
        EXPECT_TRUE(SameState(exercise, before));
    }
}

TEST(CheckRow, ExerciseNotDrawnChangesNothing)
{
    TExercise exercise;
    const TRowCheckResult result = CheckRow(exercise, {"1", "2"});
    EXPECT_EQ(result.Entries, (Texts{"1", "2"}));
    EXPECT_FALSE(result.Accepted);
    EXPECT_TRUE(SameState(exercise, TExercise{}));
}

// Plays each pair to the end with right entries and checks every row's outcome, then that a
// finished exercise takes no further check, whichever row it finished in.
class WholeExercise : public testing::TestWithParam<std::pair<std::int32_t, std::int32_t>> {};

TEST_P(WholeExercise, PlaysToTheEndRowByRow)
{
    const auto [a, b] = GetParam();
    TExercise exercise = ChosenExercise(a, b);
    // Taken from the exercise and not from a and b, whose order may differ: 1000 and 9999 are
    // played as 9999 = 9 * 1000 + 999.
    const std::vector<TDivision> steps = EuclidDivisions(exercise.FirstNumber, exercise.SecondNumber);
    ASSERT_LE(steps.size(), 7u);

    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        ASSERT_EQ(exercise.ActiveRow, row);
        const Texts texts = RightRowTexts(steps[i], row);
        const TRowCheckResult result = CheckRow(exercise, texts);
        ASSERT_TRUE(result.Accepted) << "row " << row;
        EXPECT_EQ(result.Entries, texts);
        const bool last = i + 1 == steps.size();
        EXPECT_EQ(result.Finished, last);
        if (last) {
            EXPECT_EQ(result.OpenRow, 0);
            ASSERT_EQ(result.PanelLines.size(), 4u);
            EXPECT_EQ(result.PanelLines[1].Text,
                      FinishSentence(exercise.FirstNumber, exercise.SecondNumber, std::gcd(a, b)));
        } else {
            EXPECT_EQ(result.OpenRow, row + 1);
            ASSERT_EQ(result.PanelLines.size(), row == 1 ? 2u : 1u);
            EXPECT_EQ(result.PanelLines[0], (TPanelLine{1, OpenRowInstruction(row + 1)}));
        }
    }

    const TExercise finished = exercise;
    EXPECT_EQ(exercise.ActiveRow, static_cast<int>(steps.size()) + 1);
    // The divisor of the last, even division has become the dividend. For 1234 and 1000 that step
    // is 20 = 10 * 2 + 0, which leaves 2.
    EXPECT_EQ(exercise.Dividend, std::gcd(a, b));
    // Not even a number too large for the conversion is looked at.
    const Texts anything{"0", "99999999999", "x", ""};
    const TRowCheckResult after = CheckRow(exercise, anything);
    EXPECT_EQ(BrokenRowCheckRule(finished, exercise, anything, after), "");
}

INSTANTIATE_TEST_SUITE_P(Pairs, WholeExercise,
                         testing::Values(std::pair{1234, 1000}, // all seven rows
                                         std::pair{5321, 5321}, // equal: finished in row 1
                                         std::pair{9000, 3000}, // divides evenly: row 1
                                         std::pair{1000, 9999}, // drawn the other way round
                                         std::pair{7777, 1111}, std::pair{4096, 1024},
                                         std::pair{9967, 1021})); // two primes: GCD 1

TEST(WholeExercise, RealDrawsPlayedWithMistakesFirst)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    for (int run = 0; run < 2000; ++run) {
        TExercise exercise;
        NewExercise(exercise);
        const std::vector<TDivision> steps = EuclidDivisions(exercise.FirstNumber, exercise.SecondNumber);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            Texts wrong = RightRowTexts(steps[i], row);
            const std::size_t spoilt = random() % wrong.size();
            // A digit added at the end turns n into 10n + 1, which differs from n for every n from
            // 0 up: "234" becomes "2341" and "0" becomes "01". The text is still a small number in
            // plain digits, so it fails the comparison and not the filter or the conversion.
            wrong[spoilt] += "1";
            const TRowCheckResult rejected = CheckRow(exercise, wrong);
            ASSERT_FALSE(rejected.Accepted);
            ASSERT_TRUE(rejected.Entries[spoilt].empty());
            ASSERT_EQ(exercise.ActiveRow, row);
            ASSERT_TRUE(CheckRow(exercise, RightRowTexts(steps[i], row)).Accepted);
        }
        ASSERT_EQ(exercise.Dividend, std::gcd(exercise.FirstNumber, exercise.SecondNumber));
    }
}
