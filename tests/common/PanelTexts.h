#pragma once

// The panel's sentence that names the row just opened, written out as the learner reads it.

#include <array>
#include <cstddef>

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
