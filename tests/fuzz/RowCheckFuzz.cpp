// Plays drawn exercises with learner texts made from the fuzzer's input and holds every check to
// the rules a row check must keep.
//
// The input is read with FuzzedDataProvider: numbers from its end, raw texts from its front.
// Past the end every number reads as its smallest value. In order: the draws (0-8999), then
// actions until the input is used up: an operation (0-15: 14 draws a new exercise, 15 sends a
// wrong number of texts, anything else checks the active row), then one text per cell, each a
// kind (0-7, see LearnerText) and that kind's numbers or text.

#include "EuclidOracle.h"
#include "LearnerText.h"
#include "Require.h"
#include "RowCheck.h"
#include "RowCheckRules.h"
#include "TExercise.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class TGame {
public:
    explicit TGame(FuzzedDataProvider& input)
        : Input(input)
    {
    }

    void Draw()
    {
        std::vector<std::int32_t> draws;
        NewExercise(Exercise, [&](std::int32_t bound) {
            Require(bound == 9000, "a draw asks for a number below 9000");
            draws.push_back(Input.ConsumeIntegralInRange(0, bound - 1));
            return draws.back();
        });

        // Pairs come two draws at a time; each but the last needs eight divisions or more.
        Require(draws.size() >= 2 && draws.size() % 2 == 0, "the numbers are drawn in pairs");
        for (std::size_t i = 0; i < draws.size(); i += 2) {
            const std::int32_t a = std::max(draws[i], draws[i + 1]) + 1000;
            const std::int32_t b = std::min(draws[i], draws[i + 1]) + 1000;
            const bool last = i + 2 == draws.size();
            Require((EuclidDivisions(a, b).size() <= 7) == last, "a pair is drawn again while it needs 8 rows");
            if (last)
                Require(Exercise.FirstNumber == a && Exercise.SecondNumber == b, "the last pair drawn, larger first");
        }
        Steps = EuclidDivisions(Exercise.FirstNumber, Exercise.SecondNumber);
        Require(Exercise.StepCount == static_cast<std::int32_t>(Steps.size()), "the divisions counted");
        Require(Exercise.ActiveRow == 1, "a new exercise starts in row 1");
        Row = 1;
    }

    void Play()
    {
        while (Input.remaining_bytes() > 0) {
            switch (Input.ConsumeIntegralInRange(0, 15)) {
            case 14:
                Draw();
                break;
            case 15: {
                const std::size_t cells = static_cast<std::size_t>(LearnerCellCount(Row));
                const std::size_t count = Input.ConsumeIntegralInRange<std::size_t>(0, 5);
                Check(count == cells ? count + 1 : count, 1);
                break;
            }
            default:
                Check(static_cast<std::size_t>(LearnerCellCount(Row)), FirstLearnerColumn(Row));
                break;
            }
        }
    }

private:
    // COUNT texts aimed at the active row's division from FIRSTCOLUMN on; a finished exercise's
    // texts aim at its last division.
    void Check(std::size_t count, int firstColumn)
    {
        Require(Exercise.ActiveRow == Row, "the active row is the one the learner is on");
        const TDivision& target
            = Steps[static_cast<std::size_t>(std::min<int>(Row, static_cast<int>(Steps.size())) - 1)];
        Texts texts;
        for (std::size_t i = 0; i < count; ++i)
            texts.push_back(
                LearnerText(Input, target.Column(std::min(firstColumn + static_cast<int>(i), ColumnCount))));
        const TExercise before = Exercise;
        const TRowCheckResult result = CheckRow(Exercise, texts);
        const std::string broken = BrokenRowCheckRule(before, Exercise, texts, result);
        Require(broken.empty(), broken.c_str());
        if (result.Accepted)
            ++Row;
    }

    FuzzedDataProvider& Input;
    TExercise Exercise;
    std::vector<TDivision> Steps;
    int Row = 0; // the row the learner is on, as this file counts it
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    TGame game(input);
    game.Draw();
    game.Play();
    return 0;
}
