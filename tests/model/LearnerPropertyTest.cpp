// Simulated learners on real drawn exercises, every judgement held to the rules a row check must
// keep. A run is fixed by its seed, which a failure names; EUKLID_PROPERTY_SEED=<seed>
// replays it.

#include "EuclidOracle.h"
#include "JoinedText.h"
#include "RowCheck.h"
#include "RowCheckRules.h"
#include "RowTexts.h"
#include "TExercise.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

constexpr std::uint32_t DefaultSeed = 1234;
constexpr int LearnerCount = 20000;
// A learner this far from the answer is told it, so that every exercise is played to its end.
constexpr int AttemptsBeforeTheAnswer = 30;

std::optional<std::uint32_t> Seed()
{
    const char* text = std::getenv("EUKLID_PROPERTY_SEED");
    if (text == nullptr || *text == '\0')
        return DefaultSeed;
    std::uint32_t seed = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, error] = std::from_chars(text, end, seed);
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return seed;
}

class Learner {
public:
    explicit Learner(std::mt19937& random)
        : random(random)
        , care(10 + Pick(90))
    {
    }

    // Modulo rather than a distribution: the sequence is then the same with every standard library.
    std::uint32_t Pick(std::uint32_t bound) { return random() % bound; }

    template <std::size_t N>
    const std::string& Any(const std::string (&options)[N])
    {
        return options[Pick(N)];
    }

    std::string Type(std::int32_t right, const TDivision& division)
    {
        const std::string plain = std::to_string(right);
        if (Pick(100) < care)
            return Pick(5) != 0 ? plain : std::string(Pick(20) != 0 ? 1 + Pick(6) : 1 + Pick(3000), '0') + plain;

        // Too large a number stops the judging of the row, so it is the rarest mistake.
        const std::uint32_t mistake = Pick(20);
        switch (mistake < 8 ? 0 : mistake < 12 ? 1 : mistake < 17 ? 2 : 3) {
        case 0: { // a plausible wrong number; it may happen to be right
            const std::string wrong[] = {
                std::to_string(right + 1),
                std::to_string(right == 0 ? 1 : right - 1),
                std::to_string(right * 10),
                std::to_string(division.Column(1 + static_cast<int>(Pick(ColumnCount)))),
                "0",
                "2147483647",
                "0000000000002147483647",
            };
            return Any(wrong);
        }
        case 1:
            return "";
        case 2: { // the number with something that is not a digit
            const std::string foreign[]
                = {" ", "+", "-", ".", ",", "a", "\xc2\xa0", "\xd9\xa7", "\xef\xbc\x97", "\xff", std::string(1, '\0')};
            const std::string& extra = Any(foreign);
            switch (Pick(3)) {
            case 0:
                return extra + plain;
            case 1:
                return plain + extra;
            default:
                return extra;
            }
        }
        default: { // too large for a 32-bit integer, unless it is all zeros
            const std::string large[] = {
                "2147483648",  "000002147483648",    std::to_string(4294967296LL + right),
                "99999999999", plain + "0000000000", JoinedText({"1", std::string(10 + Pick(100), '0'), plain}),
            };
            return Any(large);
        }
        }
    }

private:
    std::mt19937& random;
    std::uint32_t care; // percent of cells typed right
};

void PlayOneLearner(std::mt19937& random)
{
    Learner learner(random);
    TExercise exercise;
    NewExercise(exercise, [&](std::int32_t bound) {
        return static_cast<std::int32_t>(learner.Pick(static_cast<std::uint32_t>(bound)));
    });
    const std::vector<TDivision> steps = EuclidDivisions(exercise.FirstNumber, exercise.SecondNumber);
    ASSERT_LE(steps.size(), 7u);
    ASSERT_EQ(exercise.ActiveRow, 1);

    for (std::size_t step = 0; step < steps.size(); ++step) {
        const TDivision& division = steps[step];
        const int row = static_cast<int>(step) + 1;
        const int cells = LearnerCellCount(row);
        const int firstColumn = FirstLearnerColumn(row);
        Texts grid;
        for (int i = 0; i < cells; ++i)
            grid.push_back(learner.Type(division.Column(firstColumn + i), division));

        for (int attempt = 1;; ++attempt) {
            if (attempt > AttemptsBeforeTheAnswer)
                grid = RightRowTexts(division, row);
            const TExercise before = exercise;
            const TRowCheckResult result = CheckRow(exercise, grid);
            ASSERT_EQ(BrokenRowCheckRule(before, exercise, grid, result), "")
                << "row " << row << ", attempt " << attempt;
            if (result.Accepted)
                break;

            // As the window shows it: the learner retypes what was erased or did not read as a
            // number, and now and then has second thoughts about an entry that was kept.
            const std::size_t failed = ExpectedJudgement(grid, division).ConversionAt;
            grid = result.Entries;
            for (std::size_t i = 0; i < grid.size(); ++i) {
                if (grid[i].empty() || i == failed || learner.Pick(10) == 0)
                    grid[i] = learner.Type(division.Column(firstColumn + static_cast<int>(i)), division);
            }
        }
    }
}

} // namespace

TEST(LearnerProperty, EveryJudgementOfSimulatedLearnersFollowsEuclid)
{
    const std::optional<std::uint32_t> seed = Seed();
    ASSERT_TRUE(seed.has_value()) << "EUKLID_PROPERTY_SEED is not an unsigned 32-bit number";
    RecordProperty("seed", std::to_string(*seed));
    SCOPED_TRACE("seed " + std::to_string(*seed) + "; replay with EUKLID_PROPERTY_SEED=" + std::to_string(*seed));
    std::mt19937 random(*seed);

    for (int learner = 0; learner < LearnerCount; ++learner) {
        ASSERT_NO_FATAL_FAILURE(PlayOneLearner(random)) << "learner " << learner;
    }
}
