/*
 * Builds one row for the opened file and one per label, then flags each by comparing its index
 * with the current and saved positions; a saved position of -1 matches no row.
 */
#include "model/history_rows.h"

std::vector<THistoryRow> HistoryRows(const std::string& Path, const THistoryLabels& Labels,
                                     int Position) {
    // Without a slash the whole path is the name.
    const size_t slash = Path.find_last_of('/');
    std::vector<THistoryRow> rows;
    rows.reserve(Labels.Entries().size() + 1);
    rows.push_back({"Opened " + (slash == std::string::npos ? Path : Path.substr(slash + 1))});
    for (const THistoryEntry& entry : Labels.Entries())
        rows.push_back({HistoryEntryText(entry)});
    for (size_t k = 0; k < rows.size(); ++k) {
        const int row = static_cast<int>(k);
        rows[k].Current = row == Position;
        rows[k].Undone = row > Position;
        rows[k].Saved = row == Labels.SavedPosition();
    }
    return rows;
}
