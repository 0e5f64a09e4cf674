#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A line of the message panel, numbered from 0, with the text that replaces it whole. Every text
// the learner reads there is written in PanelLines.cpp.
struct TPanelLine {
    int Line = 0;
    std::string Text;

    bool operator==(const TPanelLine&) const = default;
};

// Row 1's instruction, as the exercise starts.
std::vector<TPanelLine> StartLines();
// Row 2-7's instruction, as the row opens.
std::vector<TPanelLine> OpenedRowLines(int row);
// The praise and the greatest common divisor of the pair, as the exercise finishes.
std::vector<TPanelLine> FinishLines(std::int32_t first, std::int32_t second, std::int32_t divisor);
