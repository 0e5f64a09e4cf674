#pragma once

// The panel's sentences that name the row just opened and the result, written out as the
// learner reads them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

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

// The second line at the finish. Appended rather than added up: GCC 12 warns falsely on
// "literal" + std::string at -O3.
inline std::string FinishSentence(std::int32_t first, std::int32_t second, std::int32_t gcd)
{
    std::string sentence = "Najväčším spoločným deliteľom čísel ";
    sentence.append(std::to_string(first))
        .append(" a ")
        .append(std::to_string(second))
        .append(" je číslo ")
        .append(std::to_string(gcd))
        .append(".");
    return sentence;
}
