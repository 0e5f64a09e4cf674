#pragma once

// The panel's sentences, written out as the learner reads them.

#include "JoinedText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Lines 1 and 2 as the exercise starts.
inline constexpr const char* StartInstruction
    = "Do tretieho okienka v prvom riadku napíšte podiel a do štvrtého zvyšok.";
inline constexpr const char* StartPrompt = "Potom stlačte Skontroluj.";

inline constexpr std::array<const char*, 6> OpenRowInstructions = {
    "Do okienok v druhom riadku vpíšte čísla podľa pravidiel Euklidovho algoritmu.",
    "Do okienok v treťom riadku vpíšte čísla podľa pravidiel Euklidovho algoritmu.",
    "Do okienok v štvrtom riadku vpíšte čísla podľa pravidiel Euklidovho algoritmu.",
    "Do okienok v piatom riadku vpíšte čísla podľa pravidiel Euklidovho algoritmu.",
    "Do okienok v šiestom riadku vpíšte čísla podľa pravidiel Euklidovho algoritmu.",
    "Do okienok v siedmom riadku vpíšte čísla podľa pravidiel Euklidovho algoritmu.",
};

// For row 2-7; row 1 is open from the start and has its own instruction.
constexpr const char* OpenRowInstruction(int row)
{
    return OpenRowInstructions.at(static_cast<std::size_t>(row - 2));
}

// The second line at the finish.
inline std::string FinishSentence(std::int32_t first, std::int32_t second, std::int32_t gcd)
{
    return JoinedText({"Najväčším spoločným deliteľom čísel ", std::to_string(first), " a ", std::to_string(second),
                       " je číslo ", std::to_string(gcd), "."});
}
