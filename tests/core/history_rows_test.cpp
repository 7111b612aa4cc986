// The history's rows as both front ends list them.

#include <gtest/gtest.h>

#include "model/history_rows.h"

namespace {

// Turns recorded labels, a position and a saved mark into list rows and checks each row's text and
// flags. Row 0 is the opened image and row k the state after k entries.
TEST(HistoryRows, OpenedRowThenOneRowPerEntryWithPositionAndSavedMark) {
    THistoryLabels labels;
    labels.Record(0, {"Shift Up", 12});
    labels.Record(1, {"Deattach Red Polygon", 3});
    labels.Record(2, {"Move Vertex", 3});
    labels.MarkSaved(1);
    const auto rows = HistoryRows("/home/me/roms/game.smc", labels, 2);
    ASSERT_EQ(rows.size(), 4u);
    const char* texts[] = {"Opened game.smc", "Shift Up, Character 0x0C",
                           "Deattach Red Polygon, Character 0x03", "Move Vertex, Character 0x03"};
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rows[k].Text, texts[k]);
        // At position 2 of 3, row 2 is current, row 3 behind it is undone, and row 1 carries the
        // mark.
        EXPECT_EQ(rows[k].Current, k == 2);
        EXPECT_EQ(rows[k].Undone, k == 3);
        EXPECT_EQ(rows[k].Saved, k == 1);
    }
}

TEST(HistoryRows, ANameWithoutFolderAndASavedStateThatLeftTheHistory) {
    THistoryLabels labels;
    labels.Record(0, {"Flip By X", 0});
    labels.MarkSaved(1);
    labels.Record(0, {"Flip By Y", 0});  // undone past the save, then a new edit
    const auto rows = HistoryRows("plain.smc", labels, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Text, "Opened plain.smc");
    EXPECT_TRUE(rows[0].Current);
    EXPECT_TRUE(rows[1].Undone);
    // The second record, made at position 0, replaced the entry that led to saved position 1, so
    // row 1 must not inherit the mark.
    EXPECT_FALSE(rows[0].Saved || rows[1].Saved);
}

}  // namespace
