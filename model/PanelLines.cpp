/*
 * Builds the message panel's texts for the start, for each newly opened row and for the finish.
 * Each function returns only the lines to replace, so a line it leaves out keeps its earlier text.
 */
#include "PanelLines.h"

#include "EntryGrid.h"
#include "JoinedText.h"

#include <array>
#include <cstddef>

namespace {

// Starts at row 2, since row 1 has its own text in StartLines.
constexpr std::array<const char*, RowCount - 1> RowOrdinals = {
    "druhom", "treťom", "štvrtom", "piatom", "šiestom", "siedmom",
};

} // namespace

std::vector<TPanelLine> StartLines()
{
    return {{.Line = 1, .Text = "Do tretieho okienka v prvom riadku napíšte podiel a do štvrtého zvyšok."},
            {.Line = 2, .Text = "Potom stlačte Skontroluj."}};
}

// The row must be 2 to 7: row 7 reads index 5, the last ordinal, and row 1 would fall outside the
// array.
std::vector<TPanelLine> OpenedRowLines(int row)
{
    std::vector<TPanelLine> lines{{.Line = 1,
                                   .Text = JoinedText({"Do okienok v ", RowOrdinals[static_cast<std::size_t>(row - 2)],
                                                       " riadku vpíšte čísla podľa pravidiel Euklidovho algoritmu."})}};
    // Line 2 is written once, as row 2 opens; the later rows leave it standing.
    if (row == 2)
        lines.push_back({.Line = 2, .Text = "Potom stlačte Skontroluj"});
    return lines;
}

std::vector<TPanelLine> FinishLines(std::int32_t first, std::int32_t second, std::int32_t divisor)
{
    return {{.Line = 1, .Text = "Výborne!"},
            {.Line = 2,
             .Text = JoinedText({"Najväčším spoločným deliteľom čísel ", std::to_string(first), " a ",
                                 std::to_string(second), " je číslo ", std::to_string(divisor), "."})},
            {.Line = 3, .Text = ""},
            {.Line = 4, .Text = ""}};
}
