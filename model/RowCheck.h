#pragma once

#include "PanelLines.h"
#include "TExercise.h"

#include <string>
#include <string_view>
#include <vector>

struct TRowCheckResult {
    std::vector<std::string> Entries; // the row's learner texts after the check
    bool Accepted = false;
    bool Finished = false;
    int OpenRow = 0;                    // row whose cells open now, 0 for none
    std::vector<TPanelLine> PanelLines; // in the order they are to be written
    std::string ConversionError;        // the entry that did not read as a number
    std::string ErrorMessage;           // what the conversion said of it, for the learner
};

// A text of anything but the digits 0-9 becomes "0"; digits only, and empty text, pass.
std::string SanitizeEntry(std::string_view text);

// Judges the learner's texts for the active row, in column order, and advances the exercise
// when all of them are right.
TRowCheckResult CheckRow(TExercise& exercise, const std::vector<std::string>& texts);
