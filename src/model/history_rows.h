#pragma once

#include <string>
#include <vector>

#include "model/history_labels.h"

// One row of the history as the History window and `polychar edit --history` list it: row 0
// is "Opened NAME" (position 0), row k the image after entry k.
struct THistoryRow {
    std::string Text;
    bool Current = false;  // where the image stands
    bool Undone = false;   // past the current row: undone, still redoable
    bool Saved = false;    // the state last saved or opened
};

// The rows of the history of the image at Path (only its file name is shown) standing at
// Position.
std::vector<THistoryRow> HistoryRows(const std::string& Path, const THistoryLabels& Labels,
                                     int Position);
