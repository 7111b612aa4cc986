// The command table's invokers: every command a script names runs through its row, and a row
// run with a script's numbers edits exactly as the document's own method called directly.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "model/editing_commands.h"
#include "model/history_labels.h"
#include "session_test_support.h"

namespace {

// Checks the command table from two sides. The first tests look at which rows have Run or
// RunOnView set, without calling them. The parameterised test opens the same characters in two
// benches, calls the document's method on one and the row's Run on the other, then compares
// result, image, current character and history. Each case supplies the row's id and numbers, the
// direct call and, where needed, a step that prepares both documents.
TEST(CommandInvokers, EveryScriptCommandRunsOnTheDocument) {
    for (const TEditingCommand& c : EditingCommands()) {
        // An empty script name marks a row that scripts cannot name, so it may lack Run. The
        // pointer is dereferenced, so it must not be null.
        if (!*c.ScriptName)
            continue;
        EXPECT_NE(c.Run, nullptr) << c.ScriptName;
    }
}

TEST(CommandInvokers, OnlyTheWindowRunsFilesAndTheClipboard) {
    using enum TCommandId;
    // Both invokers must be null here, so code that calls through a row has to check the pointer
    // first for these commands.
    for (const TCommandId id : {Open, Save, SaveAs, CopyCharacter, PasteCharacter}) {
        EXPECT_EQ(CommandOf(id).Run, nullptr) << CommandOf(id).Caption;
        EXPECT_EQ(CommandOf(id).RunOnView, nullptr) << CommandOf(id).Caption;
    }
}

TEST(CommandInvokers, TheViewsMenusRunOnTheInteraction) {
    using enum TCommandId;
    // Only RunOnView is required here; whether these rows also have Run is left to the other
    // tests.
    for (const TCommandId id : {AddPoint, AddPolygon, DeletePoint, Detach, Volume3D, VolumeColor})
        EXPECT_NE(CommandOf(id).RunOnView, nullptr) << CommandOf(id).Caption;
}

struct TInvokerCase {
    const char* Name;
    TCommandId Id;
    std::vector<int> Args;
    // Its result is compared with what the row's Run returns, so it must report success the same
    // way.
    std::function<bool(TCharacterDocument&)> Direct;
    bool Changes = true;  // false: a step that leaves the image as it was
    // Runs on both documents before the starting image is taken, so its edits do not count as the
    // case's change. By default it does nothing.
    std::function<void(TCharacterDocument&)> Before = [](TCharacterDocument&) {};
};

void PrintTo(const TInvokerCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CommandInvokerTest : public ::testing::TestWithParam<TInvokerCase> {};

TEST_P(CommandInvokerTest, GivesTheDirectCallsBytesAndHistory) {
    const TInvokerCase& c = GetParam();
    // Two characters, so that stepping and selecting index 1 have somewhere to go.
    const TCharacters table = LayOut({SquareWithSpare(), Triangle()}, false);
    TSessionBench direct, byRow;
    direct.Open(table);
    byRow.Open(table);
    c.Before(direct.Document);
    c.Before(byRow.Document);
    // Taken after Before. For Undo this is the flipped image, and undoing the flip must change it.
    const std::vector<uint8_t> start = direct.Image();

    const bool directly = c.Direct(direct.Document);
    const bool throughRow = CommandOf(c.Id).Run(byRow.Document, c.Args);

    EXPECT_EQ(throughRow, directly);
    EXPECT_EQ(byRow.Image(), direct.Image());
    // Comparing the two documents alone would also pass if neither call did anything. This check
    // against the start makes an editing case really edit and a stepping case leave the bytes
    // alone.
    EXPECT_EQ(byRow.Image() != start, c.Changes) << "the case's bytes";
    // For the cases that only move between characters, the image stays the same, so this is the
    // comparison that shows the step took place.
    EXPECT_EQ(byRow.Document.CurrentCharacter(), direct.Document.CurrentCharacter());
    const auto& entries = byRow.Document.History().Entries();
    // Fatal on a mismatch, because the loop below indexes both histories by the length of one.
    ASSERT_EQ(entries.size(), direct.Document.History().Entries().size());
    EXPECT_EQ(entries, direct.Document.History().Entries());
    // The label text is compared as well as the entry, so a difference in the wording shown for a
    // step is caught too.
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(HistoryEntryText(entries[i]),
                  HistoryEntryText(direct.Document.History().Entries()[i]));
}

// A step through the characters or the history: it always runs.
std::function<bool(TCharacterDocument&)> Stepping(void (TCharacterDocument::*Step)()) {
    // The step returns void, so true is supplied here; the row's Run must return true as well for
    // the results to match. The member pointer is captured by value and outlives the call to
    // Stepping.
    return [Step](TCharacterDocument& D) {
        (D.*Step)();
        return true;
    };
}

// Args are the numbers a script would give, and the direct call repeats them. The wrapping case
// differs on purpose: 259 is 256 + 3 and -260 is -256 - 4, so the row must match a direct move by
// 3 and -4.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandInvokerTest,
    ::testing::Values(
        TInvokerCase{"FlipX", TCommandId::FlipX, {}, [](auto& D) { return D.FlipX(); }},
        TInvokerCase{"FlipY", TCommandId::FlipY, {}, [](auto& D) { return D.FlipY(); }},
        TInvokerCase{"ShiftUp", TCommandId::ShiftUp, {}, [](auto& D) { return D.ShiftUp(); }},
        TInvokerCase{"ShiftDown", TCommandId::ShiftDown, {}, [](auto& D) { return D.ShiftDown(); }},
        TInvokerCase{"ShiftLeft", TCommandId::ShiftLeft, {}, [](auto& D) { return D.ShiftLeft(); }},
        TInvokerCase{
            "ShiftRight", TCommandId::ShiftRight, {}, [](auto& D) { return D.ShiftRight(); }},
        TInvokerCase{"Next", TCommandId::Next, {}, Stepping(&TCharacterDocument::Next), false},
        TInvokerCase{
            "Previous", TCommandId::Previous, {}, Stepping(&TCharacterDocument::Previous), false},
        TInvokerCase{"Character",
                     TCommandId::Character,
                     {1},
                     [](auto& D) {
                         // Selecting gives no result to pass on, so the case returns true itself,
                         // as Stepping does.
                         D.SetCurrentCharacter(1);
                         return true;
                     },
                     false},
        TInvokerCase{"Undo",
                     TCommandId::Undo,
                     {},
                     Stepping(&TCharacterDocument::Undo),
                     true,
                     [](auto& D) { D.FlipX(); }},
        TInvokerCase{"Redo",
                     TCommandId::Redo,
                     {},
                     Stepping(&TCharacterDocument::Redo),
                     true,
                     [](auto& D) {
                         // Flipping and then undoing leaves the unflipped image with one step to
                         // redo. Redo brings the flip back, so the bytes differ from the start.
                         D.FlipX();
                         D.Undo();
                     }},
        TInvokerCase{"AddPoint",
                     TCommandId::AddPoint,
                     {0, 2, 140, 150},
                     [](auto& D) { return D.AddPoint(0, 2, 140, 150); }},
        TInvokerCase{"AddPolygon",
                     TCommandId::AddPolygon,
                     {30, 220},
                     [](auto& D) { return D.AddPolygon(30, 220); }},
        TInvokerCase{
            "DeletePoint", TCommandId::DeletePoint, {4}, [](auto& D) { return D.DeletePoint(4); }},
        TInvokerCase{"Detach", TCommandId::Detach, {3, 0}, [](auto& D) { return D.Detach(3, 0); }},
        TInvokerCase{"SetVolumeClears",
                     TCommandId::SetVolume,
                     {0, 1, 0},
                     [](auto& D) { return D.SetVolumeFlag(0, 1, 0); }},
        TInvokerCase{"SetVolumeSets",
                     TCommandId::SetVolume,
                     {0, 1, 3},
                     [](auto& D) { return D.SetVolumeFlag(0, 1, 3); }},
        TInvokerCase{"SetColor",
                     TCommandId::SetColor,
                     {0, 1, 5},
                     [](auto& D) { return D.SetVolumeColor(0, 1, 5); }},
        TInvokerCase{"MoveVertex",
                     TCommandId::MoveVertex,
                     {2, 3, -4},
                     [](auto& D) { return D.MoveVertex(2, 3, -4); }},
        // A script's offset counts modulo 256, as a drag's would.
        TInvokerCase{"MoveVertexWrapsItsOffset",
                     TCommandId::MoveVertex,
                     {2, 259, -260},
                     [](auto& D) { return D.MoveVertex(2, 3, -4); }},
        TInvokerCase{"MoveEdge",
                     TCommandId::MoveEdge,
                     {0, 1, 5, 6},
                     [](auto& D) { return D.MoveEdge(0, 1, 5, 6); }},
        TInvokerCase{"Rotate", TCommandId::Rotate, {30}, [](auto& D) { return D.Rotate(30); }},
        TInvokerCase{
            "Scale", TCommandId::Scale, {150, 50}, [](auto& D) { return D.Scale(150, 50); }}),
    [](const ::testing::TestParamInfo<TInvokerCase>& Info) {
        // The name becomes part of the test's name, so it must be unique in this list and hold
        // only letters, digits or underscores.
        return std::string(Info.param.Name);
    });

}  // namespace
