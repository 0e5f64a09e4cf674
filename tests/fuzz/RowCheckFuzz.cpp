// Plays drawn exercises with learner texts made from the fuzzer's input and checks every
// judgement against Euclid's algorithm worked out here, independently of the model.
//
// Input layout, read front to back; past the end every byte reads as 0:
//   draws   two bytes each (big-endian), taken modulo the bound asked for
//   actions one operation byte each (op % 16: 14 draws a new exercise, 15 sends a wrong number
//           of texts, anything else checks the active row), then one text per cell: a kind byte
//           (kind % 8, see LearnerText) and that kind's bytes.

#include "EuclidOracle.h"
#include "RowCheck.h"
#include "TExercise.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

// Says which invariant broke, then traps so that libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition);                     \
            __builtin_trap();                                                                                          \
        }                                                                                                              \
    } while (false)

namespace {

using Texts = std::vector<std::string>;

class TInput {
public:
    TInput(const std::uint8_t* data, std::size_t size)
        : Data(data)
        , Size(size)
    {
    }

    bool Empty() const { return Next >= Size; }

    // Zeros past the end keep every read defined and end the draw loop with a 1000, 1000 pair.
    std::uint8_t Byte() { return Next < Size ? Data[Next++] : 0; }

    std::uint16_t Word()
    {
        const std::uint16_t high = Byte();
        return static_cast<std::uint16_t>(high << 8 | Byte());
    }

    std::string Bytes(std::size_t count)
    {
        count = std::min(count, Size - std::min(Next, Size));
        std::string bytes(reinterpret_cast<const char*>(Data) + Next, count);
        Next += count;
        return bytes;
    }

    // Up to 127 from a byte, or in steps of 64 up to 8128 when its top bit is set.
    std::size_t Length()
    {
        const std::uint8_t byte = Byte();
        return (byte & 0x80) != 0 ? std::size_t{byte & 0x7fu} * 64 : byte;
    }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Next = 0;
};

std::string Digits(TInput& input, std::size_t count)
{
    std::string digits;
    for (std::size_t i = 0; i < count; ++i)
        digits += static_cast<char>('0' + input.Byte() % 10);
    return digits;
}

// One learner text for a cell whose right value is RIGHT.
std::string LearnerText(TInput& input, std::int32_t right)
{
    const std::string plain = std::to_string(right);
    switch (input.Byte() % 8) {
    case 0:
        return plain;
    case 1:
        return std::string(1 + input.Length(), '0') + plain;
    case 2: {
        const bool below = (input.Byte() & 1) != 0;
        const std::int32_t delta = 1 + input.Word();
        return std::to_string(below && right >= delta ? right - delta : right + delta);
    }
    case 3:
        return "";
    case 4:
        switch (input.Byte() % 4) {
        case 0:
            return "2147483648";
        case 1:
            return std::string(input.Length(), '0') + "2147483648";
        case 2:
            return std::string("1").append(Digits(input, 10 + input.Byte() % 64));
        default:
            return std::to_string(4294967296LL + right); // reads as RIGHT when wrapped to 32 bits
        }
    case 5:
        return input.Bytes(input.Length());
    case 6:
        return Digits(input, 1 + input.Byte() % 12);
    default: {
        std::string text = plain;
        const std::size_t at = input.Byte() % (text.size() + 1);
        text.insert(at, 1, static_cast<char>(input.Byte()));
        return text;
    }
    }
}

void CheckUntouched(const TExercise& before, const TExercise& after, const Texts& texts, const TRowCheckResult& result)
{
    FUZZ_CHECK(SameState(before, after));
    FUZZ_CHECK(result.Entries == texts);
    FUZZ_CHECK(!result.Accepted);
    FUZZ_CHECK(!result.Finished);
    FUZZ_CHECK(result.OpenRow == 0);
    FUZZ_CHECK(result.PanelLines.empty());
    FUZZ_CHECK(result.ConversionError.empty());
}

class TGame {
public:
    explicit TGame(TInput& input)
        : Input(input)
    {
    }

    void Draw()
    {
        std::vector<std::int32_t> draws;
        NewExercise(Exercise, [&](std::int32_t bound) {
            FUZZ_CHECK(bound == 9000);
            draws.push_back(Input.Word() % bound);
            return draws.back();
        });

        // Pairs come two draws at a time; each but the last needs eight divisions or more.
        FUZZ_CHECK(draws.size() >= 2 && draws.size() % 2 == 0);
        for (std::size_t i = 0; i < draws.size(); i += 2) {
            const std::int32_t a = std::max(draws[i], draws[i + 1]) + 1000;
            const std::int32_t b = std::min(draws[i], draws[i + 1]) + 1000;
            const bool last = i + 2 == draws.size();
            FUZZ_CHECK((EuclidDivisions(a, b).size() <= 7) == last);
            if (last) {
                FUZZ_CHECK(Exercise.FirstNumber == a);
                FUZZ_CHECK(Exercise.SecondNumber == b);
            }
        }
        Steps = EuclidDivisions(Exercise.FirstNumber, Exercise.SecondNumber);
        FUZZ_CHECK(Exercise.StepCount == static_cast<std::int32_t>(Steps.size()));
        FUZZ_CHECK(Exercise.ActiveRow == 1);
        Row = 1;
    }

    void Play()
    {
        while (!Input.Empty()) {
            switch (Input.Byte() % 16) {
            case 14:
                Draw();
                break;
            case 15:
                CheckWrongCount();
                break;
            default:
                CheckActiveRow();
                break;
            }
        }
    }

private:
    bool Finished() const { return Row > static_cast<int>(Steps.size()); }

    // The division the texts aim at; a finished exercise reuses its last one.
    const TDivision& Target() const
    {
        return Steps[static_cast<std::size_t>(std::min<int>(Row, static_cast<int>(Steps.size())) - 1)];
    }

    Texts TextsFor(std::size_t count, int firstColumn)
    {
        Texts texts;
        for (std::size_t i = 0; i < count; ++i) {
            const int column = std::min(firstColumn + static_cast<int>(i), ColumnCount);
            texts.push_back(LearnerText(Input, Target().Column(column)));
        }
        return texts;
    }

    void CheckWrongCount()
    {
        const std::size_t cells = static_cast<std::size_t>(LearnerCellCount(Row));
        std::size_t count = Input.Byte() % 6;
        if (count == cells)
            ++count;
        const Texts texts = TextsFor(count, 1);
        const TExercise before = Exercise;
        const TRowCheckResult result = CheckRow(Exercise, texts);
        CheckUntouched(before, Exercise, texts, result);
    }

    void CheckActiveRow()
    {
        FUZZ_CHECK(Exercise.ActiveRow == Row);
        const std::size_t cells = static_cast<std::size_t>(LearnerCellCount(Row));
        const Texts texts = TextsFor(cells, FirstLearnerColumn(Row));
        const TExercise before = Exercise;
        const TRowCheckResult result = CheckRow(Exercise, texts);

        if (Finished()) {
            CheckUntouched(before, Exercise, texts, result);
            return;
        }

        const TDivision& division = Target();
        const TExpectedJudgement expected = ExpectedJudgement(texts, division);
        FUZZ_CHECK(result.Entries == expected.Entries);
        FUZZ_CHECK(result.ConversionError == expected.ConversionError);
        FUZZ_CHECK(result.Accepted == expected.Accepted);

        FUZZ_CHECK(Exercise.FirstNumber == before.FirstNumber);
        FUZZ_CHECK(Exercise.SecondNumber == before.SecondNumber);
        FUZZ_CHECK(Exercise.StepCount == before.StepCount);
        FUZZ_CHECK(Exercise.Quotient == division.Quotient);
        FUZZ_CHECK(Exercise.Remainder == division.Remainder);

        if (!result.Accepted) {
            FUZZ_CHECK(Exercise.ActiveRow == Row);
            FUZZ_CHECK(Exercise.Dividend == division.Dividend);
            FUZZ_CHECK(Exercise.Divisor == division.Divisor);
            FUZZ_CHECK(!result.Finished);
            FUZZ_CHECK(result.OpenRow == 0);
            FUZZ_CHECK(result.PanelLines.empty());
            return;
        }

        FUZZ_CHECK(Exercise.ActiveRow == Row + 1);
        FUZZ_CHECK(Exercise.Dividend == division.Divisor);
        FUZZ_CHECK(Exercise.Divisor == division.Remainder);
        const bool last = Row == static_cast<int>(Steps.size());
        FUZZ_CHECK(result.Finished == last);
        if (last) {
            const std::int32_t gcd = std::gcd(Exercise.FirstNumber, Exercise.SecondNumber);
            FUZZ_CHECK(Exercise.Dividend == gcd);
            FUZZ_CHECK(result.OpenRow == 0);
            FUZZ_CHECK(result.PanelLines
                       == (std::vector<TPanelLine>{
                           {1, "Výborne!"},
                           {2,
                            "Najväčším spoločným deliteľom čísel " + std::to_string(Exercise.FirstNumber) + " a "
                                + std::to_string(Exercise.SecondNumber) + " je číslo " + std::to_string(gcd) + "."},
                           {3, ""},
                           {4, ""}}));
        } else {
            FUZZ_CHECK(result.OpenRow == Row + 1);
            FUZZ_CHECK(result.PanelLines.size() == (Row == 1 ? 2u : 1u));
            FUZZ_CHECK(result.PanelLines[0].Line == 1 && !result.PanelLines[0].Text.empty());
            if (Row == 1)
                FUZZ_CHECK(result.PanelLines[1] == (TPanelLine{2, "Potom stlačte Skontroluj"}));
        }
        ++Row;
    }

    TInput& Input;
    TExercise Exercise;
    std::vector<TDivision> Steps;
    int Row = 0; // the row the learner is on, as this file counts it
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TInput input(data, size);
    TGame game(input);
    game.Draw();
    game.Play();
    return 0;
}
