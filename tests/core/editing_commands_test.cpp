// The command table: the names the window and the scripts give each command, and the session's
// structure commands taking what they act on explicitly.

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "model/editing_commands.h"
#include "session_test_support.h"

namespace {

// Checks the command table and the texts built from it, then the commands that take their target
// as arguments. Rows are looked up by id and by script name and must come back as the same row,
// and fixed inputs must give fixed tooltips and labels. The last part plays each structure command
// twice on equal tables: through the handler, which reads the selection and the last press, and on
// the document with the same values as arguments. Return value, bytes and history entries must
// then agree.
TEST(EditingCommands, EveryIdHasOneRowAndScriptNamesAreUnique) {
    std::set<TCommandId> ids;
    std::set<std::string> scripts;
    for (const TEditingCommand& c : EditingCommands()) {
        EXPECT_TRUE(ids.insert(c.Id).second) << c.Caption;
        // Addresses are compared, so the lookup has to hand back the table's own row and not a
        // copy. Of two rows sharing an id, one would fail here.
        EXPECT_EQ(&CommandOf(c.Id), &c);
        // A row may have an empty script name; such rows stay out of the uniqueness check, or a
        // second one would count as a duplicate.
        if (*c.ScriptName) {
            EXPECT_TRUE(scripts.insert(c.ScriptName).second) << c.ScriptName;
            EXPECT_EQ(ScriptCommandNamed(c.ScriptName), &c);
        }
    }
    // The last id's value plus one is the number of ids only while they count up from zero without
    // gaps and PasteCharacter stays last, so an id added behind it needs this line changed.
    EXPECT_EQ(ids.size(), static_cast<size_t>(TCommandId::PasteCharacter) + 1);
    EXPECT_EQ(ScriptCommandNamed("Shift Up"), nullptr);
    // The empty name must not find a row that merely has no script name.
    EXPECT_EQ(ScriptCommandNamed(""), nullptr);
}

// The tool bar's tooltips as the window has always shown them.
TEST(EditingCommands, ToolTipsNameTheFirstKey) {
    EXPECT_EQ(ToolTipOf(CommandOf(TCommandId::Open)), "Open ROM File... (Ctrl+O)");
    EXPECT_EQ(ToolTipOf(CommandOf(TCommandId::SaveAs)), "Save ROM File As... (Ctrl+Alt+S)");
    EXPECT_EQ(ToolTipOf(CommandOf(TCommandId::Undo)), "Undo (Ctrl+U)");
    EXPECT_EQ(ToolTipOf(CommandOf(TCommandId::FlipX)), "Flip By X (Ctrl+X)");
    EXPECT_EQ(ToolTipOf(CommandOf(TCommandId::ShiftRight)), "Shift Right (Shift+Right)");
}

TEST(EditingCommands, LabelsThatNameAPolygonAColourOrAFlag) {
    EXPECT_EQ(DetachLabel(1), "Deattach Red Polygon");
    EXPECT_EQ(VolumeColorLabel(4), "Volume Color 4");
    EXPECT_EQ(VolumeFlagLabel(2), "3D Volume Yes");
    EXPECT_EQ(VolumeFlagLabel(0), "3D Volume No");
    EXPECT_EQ(RotateLabel(-359), "Rotate -359\xC2\xB0");
    EXPECT_EQ(ScaleLabel(1, 1000), "Scale 1% x 1000%");
}

// A script that clears a flag is no longer labelled as setting one.
TEST(EditingCommands, ClearingTheVolumeFlagIsLabelledNo) {
    TSessionBench b;
    b.Open(LayOut({SquareWithSpare()}, false));
    b.Document.SetVolumeFlag(0, 1, 0);
    ASSERT_EQ(b.Document.History().Entries().size(), 1u);
    EXPECT_EQ(HistoryEntryText(b.Document.History().Entries()[0]), "3D Volume No, Character 0x00");
}

// The explicit commands change what the window's handlers change, and leave the selection and
// the last press alone.
struct TExplicitCase {
    // Select has to store the same target that Explicit passes as arguments, because Handler takes
    // it from there. The two calls are only comparable while these values match.
    const char* Name;
    std::function<bool(TViewInteraction&)> Explicit;
    std::function<void(TEditorState&)> Select;
    std::function<bool(TViewInteraction&)> Handler;
};

void PrintTo(const TExplicitCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ExplicitCommandTest : public ::testing::TestWithParam<TExplicitCase> {};

TEST_P(ExplicitCommandTest, GivesTheHandlersBytesWithoutTouchingTheSelection) {
    const TExplicitCase& c = GetParam();
    const TCharacters table = LayOut({SquareWithSpare(), Triangle()}, false);
    TSessionBench byHandler, explicitly;
    byHandler.Open(table);
    explicitly.Open(table);
    c.Select(byHandler.Interaction.Editor);
    const bool handled = c.Handler(byHandler.Interaction);
    // A copy, not a reference: the command below works on this same editor state, and a reference
    // would compare it with itself.
    const TEditorState before = explicitly.Interaction.Editor;
    EXPECT_EQ(c.Explicit(explicitly.Interaction), handled);
    EXPECT_EQ(explicitly.Image(), byHandler.Image());
    // If both sides refused or did nothing, the comparisons above would still hold, so the image
    // must also differ from the opened one.
    EXPECT_NE(explicitly.Image(), ImageOf(table, false)) << "the case changes nothing";
    EXPECT_EQ(explicitly.Document.History().Entries(), byHandler.Document.History().Entries());
    const TEditorState& after = explicitly.Interaction.Editor;
    EXPECT_EQ(after.SelectedVertex, before.SelectedVertex);
    EXPECT_EQ(after.SelectedPolygon, before.SelectedPolygon);
    EXPECT_EQ(after.SelectedEdge, before.SelectedEdge);
    EXPECT_EQ(after.LastMouseX, before.LastMouseX);
    EXPECT_EQ(after.LastMouseY, before.LastMouseY);
}

INSTANTIATE_TEST_SUITE_P(
    Structure, ExplicitCommandTest,
    ::testing::Values(
        TExplicitCase{"AddPoint",
                      [](TViewInteraction& S) { return S.Document().AddPoint(0, 2, 140, 150); },
                      [](TEditorState& E) {
                          // Mirrors AddPoint(0, 2, 140, 150): polygon, edge, then the press.
                          E.SelectedPolygon = 0;
                          E.SelectedEdge = 2;
                          E.LastMouseX = 140;
                          E.LastMouseY = 150;
                      },
                      [](TViewInteraction& S) { return S.AddPointAtPress(); }},
        TExplicitCase{"AddPolygon",
                      [](TViewInteraction& S) { return S.Document().AddPolygon(30, 220); },
                      [](TEditorState& E) {
                          E.LastMouseX = 30;
                          E.LastMouseY = 220;
                      },
                      [](TViewInteraction& S) { return S.AddPolygonAtPress(); }},
        TExplicitCase{"DeletePoint",
                      [](TViewInteraction& S) { return S.Document().DeletePoint(4); },
                      [](TEditorState& E) { E.SelectedVertex = 4; },
                      [](TViewInteraction& S) { return S.DeleteSelectedVertex(); }},
        TExplicitCase{"Detach", [](TViewInteraction& S) { return S.Document().Detach(3, 0); },
                      [](TEditorState& E) { E.SelectedVertex = 3; },
                      [](TViewInteraction& S) { return S.DetachSelectedVertex(0); }}),
    [](const ::testing::TestParamInfo<TExplicitCase>& Info) {
        return std::string(Info.param.Name);
    });

}  // namespace
