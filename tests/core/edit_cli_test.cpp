// polychar edit, run as a program on images written to a temporary directory.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "case_names.h"
#include "cli_runner.h"
#include "session_test_support.h"
#include "temp_dir.h"

namespace {

using TBytes = std::vector<uint8_t>;

using TRun = TCliRun;

// Character 0 a square with a spare vertex, 1 a triangle, 2 a square again.
TCharacters Table() {
    // The squares have vertices 0 to 4 and one polygon with edges 0 to 3. The numbers expected
    // below start from corner 0 at (-10, -10), corner 2 at (10, 10) and the spare vertex 4 at (0,
    // 0). Slots from 3 on stay empty, which one of the error cases uses.
    return LayOut({SquareWithSpare(), Triangle(), SquareWithSpare()}, false);
}

// Writes one image and runs edit scripts on it. Image keeps the bytes as first written, so a test
// can compare with them or open them in a session after the file has changed. Dir comes first
// because the paths are initialised from it.
struct TCliBench {
    TTempDir Dir;
    std::filesystem::path Rom = Dir / "in.smc";
    std::filesystem::path Out = Dir / "out.smc";
    std::filesystem::path Script = Dir / "edit.txt";
    TBytes Image;

    explicit TCliBench(const TBytes& Bytes = ImageOf(Table(), false)) : Image(Bytes) {
        WriteBytes(Rom, Image);
    }
    // Returns the run unchecked, because several tests expect it to fail. Each call replaces the
    // script file.
    TRun Edit(const std::string& Text) {
        WriteFile(Script, Text);
        return RunCli(Dir, {"edit", Rom.string(), "-o", Out.string(), Script.string()});
    }
    TRun EditWithHistory(const std::string& Text) {
        WriteFile(Script, Text);
        return RunCli(Dir,
                      {"edit", Rom.string(), "-o", Out.string(), Script.string(), "--history"});
    }
};

TEST(EditCli, AppliesEveryCommandAsTheSessionDoes) {
    TCliBench b;
    // The script also carries a comment, a blank line, leading spaces and one CR LF line end, all
    // of which must be accepted. The two undos take back delete-point and detach, and redo applies
    // detach again.
    const std::string script =
        "# every command once\n"
        "\n"
        "character 2\n"
        "flip-x\n   flip-y\n"
        "shift-up\nshift-down\nshift-left\nshift-right\n"
        "add-point 0 1 140 150\r\n"
        "add-polygon 20 30\n"
        "set-volume 0 2 3\n"
        "set-color 0 2 6\n"
        "move-vertex 1 3 -4\n"
        "move-edge 1 0 -2 5\n"
        "detach 2 0\n"
        "delete-point 4\n"
        "undo\nundo\nredo\n"
        "next\nprevious\nprevious\n"
        "flip-x\n";
    const TRun run = b.Edit(script);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");

    // The same steps through a session in this process.
    TSessionBench s;
    s.Open(b.Image);
    TViewInteraction& e = s.Interaction;
    e.Document().SetCurrentCharacter(2);
    e.Document().FlipX();
    e.Document().FlipY();
    e.Document().ShiftUp();
    e.Document().ShiftDown();
    e.Document().ShiftLeft();
    e.Document().ShiftRight();
    // The session takes targets from the selection and the last mouse position, where the script
    // has arguments: add-point 0 1 140 150 is polygon 0, edge 1, X 140, Y 150. They must be set
    // before the call that reads them.
    e.Editor.SelectedPolygon = 0;
    e.Editor.SelectedEdge = 1;
    e.Editor.LastMouseX = 140;
    e.Editor.LastMouseY = 150;
    e.AddPointAtPress();
    e.Editor.LastMouseX = 20;
    e.Editor.LastMouseY = 30;
    e.AddPolygonAtPress();
    e.Document().SetVolumeFlag(0, 2, 3);
    e.Document().SetVolumeColor(0, 2, 6);
    e.Document().MoveVertex(1, 3, -4);
    e.Document().MoveEdge(1, 0, -2, 5);
    e.Editor.SelectedVertex = 2;
    e.DetachSelectedVertex(0);
    e.Editor.SelectedVertex = 4;
    e.DeleteSelectedVertex();
    e.Document().Undo();
    e.Document().Undo();
    e.Document().Redo();
    e.Document().Next();
    e.Document().Previous();
    e.Document().Previous();
    e.Document().FlipX();
    EXPECT_TRUE(s.View.Messages.empty());
    EXPECT_EQ(ReadBytes(b.Out), s.Image());
    // Rules out that both sides agree only because neither changed anything.
    EXPECT_NE(ReadBytes(b.Out), b.Image);
    EXPECT_EQ(ReadBytes(b.Rom), b.Image);  // the input stays as it was
}

TEST(EditCli, ARefusedCommandIsReportedAndTheScriptGoesOn) {
    TCliBench b;
    const TRun run = b.Edit("character 1\ndelete-point 0\nflip-x\ndetach 0 0\n");
    EXPECT_EQ(run.Status, 3);
    EXPECT_EQ(run.Err,
              "line 2: Minimal vertices count is must be 3! Delete command rejected!\n"
              "line 4: At least a three vertices must be in polygon!\n");
    TCharacters read{};
    const TBytes out = ReadBytes(b.Out);
    ReadCharacters(out.data(), static_cast<int64_t>(out.size()), false, read);
    // A flip maps X to -1 - X, so 0 becomes -1. This keeps every signed byte in range, as -128
    // becomes 127.
    EXPECT_EQ(read[1].Points[0], (TShortPoint{-1, -20}));  // flipped
    // Corner bytes are twice the vertex numbers, so these are vertices 0, 1 and 2: the refused
    // detach took none away.
    EXPECT_EQ(read[1].Polygons[0].Points, (std::vector<uint8_t>{0, 2, 4}));
}

TEST(EditCli, AWriteBackPastTheBankEndIsRefused) {
    TCharacters table = Table();
    // Character 1 now ends at the end of the bank, so character 0 cannot gain a polygon without
    // pushing it out.
    table[1].Address = CharacterRegionEnd(false) - table[1].Size();
    TCliBench b(ImageOf(table, false));
    const TRun run = b.Edit("add-polygon 1 1\nshift-up\n");
    EXPECT_EQ(run.Status, 3);
    EXPECT_EQ(run.Err.rfind("line 1: Edit refused: character 1 would occupy", 0), 0u) << run.Err;
    TSessionBench s;
    s.Open(b.Image);
    // Only the second command goes into the session, so equal images mean the refused one left no
    // trace.
    s.Document.ShiftUp();
    EXPECT_EQ(ReadBytes(b.Out), s.Image());
}

TEST(EditCli, RotatesAndScalesAsTheSessionDoes) {
    TCliBench b;
    // These angles and percentages give fractions, so both sides must round alike after the same
    // steps to reach equal bytes.
    const TRun run = b.Edit("character 1\nrotate 30\nscale 150 50\nrotate -90\nscale 7 250\n");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    TSessionBench s;
    s.Open(b.Image);
    s.Document.SetCurrentCharacter(1);
    EXPECT_TRUE(s.Document.Rotate(30));
    EXPECT_TRUE(s.Document.Scale(150, 50));
    EXPECT_TRUE(s.Document.Rotate(-90));
    EXPECT_TRUE(s.Document.Scale(7, 250));
    EXPECT_EQ(ReadBytes(b.Out), s.Image());
    EXPECT_NE(ReadBytes(b.Out), b.Image);
}

TEST(EditCli, ARotateOrScaleOutOfRangeIsRefusedAndTheScriptGoesOn) {
    TCliBench b;
    // The square grows to +-100; doubling X or a turn by 45 degrees would take a corner out.
    const TRun run = b.Edit("scale 1000 1000\nscale 200 100\nrotate 45\nflip-x\n");
    EXPECT_EQ(run.Status, 3);
    // After the first scale corner 0 is at (-100, -100). Doubling X gives -200, and a turn by 45
    // degrees puts the corner on the Y axis at a distance of 100 * sqrt(2), about 141.
    EXPECT_EQ(run.Err,
              "line 2: Vertex 0 would move to (-200, -100), outside -128 to 127.\n"
              "line 3: Vertex 0 would move to (0, -141), outside -128 to 127.\n");
    TCharacters read{};
    const TBytes out = ReadBytes(b.Out);
    ReadCharacters(out.data(), static_cast<int64_t>(out.size()), false, read);
    EXPECT_EQ(read[0].Points[0], (TShortPoint{99, -100}));  // scaled, then flipped
    EXPECT_EQ(read[0].Points[2], (TShortPoint{-101, 100}));
}

TEST(EditCli, DragsWrapModulo256) {
    TCliBench b;
    const TRun run = b.Edit("move-vertex 4 300 -260\nmove-edge 0 3 256 -1\n");
    EXPECT_EQ(run.Status, 0) << run.Err;
    TCharacters read{};
    const TBytes out = ReadBytes(b.Out);
    ReadCharacters(out.data(), static_cast<int64_t>(out.size()), false, read);
    // 300 - 256 = 44 and -260 + 256 = -4, added to the spare vertex at (0, 0).
    EXPECT_EQ(read[0].Points[4], (TShortPoint{44, -4}));
    // Edge 3 joins corner 3 back to corner 0, so both move. A DX of 256 wraps to no move, and DY
    // -1 takes Y from 10 to 9 and from -10 to -11.
    EXPECT_EQ(read[0].Points[3], (TShortPoint{-10, 9}));
    EXPECT_EQ(read[0].Points[0], (TShortPoint{-10, -11}));
}

struct TErrorCase {
    const char* Script;
    const char* Message;
};

void PrintTo(const TErrorCase& c, std::ostream* os) {
    *os << "script " << ::testing::PrintToString(std::string(c.Script)) << " says "
        << ::testing::PrintToString(std::string(c.Message));
}

class EditCliErrorTest : public ::testing::TestWithParam<TErrorCase> {};

// Unlike a refused command, which gives status 3 and still writes the image, an error here ends
// the run with no output, even after a good command such as the flip-x ahead of spin.
TEST_P(EditCliErrorTest, StopsWithStatusTwoAndWritesNothing) {
    TCliBench b;
    const TRun run = b.Edit(GetParam().Script);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find(GetParam().Message), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(b.Out));
}

// Many of the numbers are the first ones out of range, such as 256 for X or edge 4 of a square.
// Test names are made from the scripts and must be unique, so a new case needs a script that gives
// a new name.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditCliErrorTest,
    ::testing::Values(
        TErrorCase{"flip-x\nspin\n", "line 2: unknown command 'spin'"},
        TErrorCase{"FLIP-X\n", "line 1: unknown command"},
        TErrorCase{"add-polygon 1\n", "line 1: expected 'add-polygon X Y'"},
        TErrorCase{"flip-x 3\n", "line 1: expected 'flip-x'"},
        TErrorCase{"character 0x1\n", "line 1: N must be a decimal number"},
        TErrorCase{"character +1\n", "line 1: N must be a decimal number"},
        TErrorCase{"character 26\n", "line 1: N 26 is outside 0 to 25"},
        TErrorCase{"add-polygon 256 0\n", "X 256 is outside 0 to 255"},
        TErrorCase{"set-color 0 0 8\n", "COLOUR 8 is outside 0 to 7"},
        TErrorCase{"set-volume 0 0 4\n", "FLAG 4 is outside 0 to 3"},
        TErrorCase{"move-vertex 0 99999999999 0\n", "DX 99999999999 is out of range"},
        TErrorCase{"rotate 360\n", "line 1: DEGREES 360 is outside -359 to 359"},
        TErrorCase{"flip-x\nrotate -360\n", "line 2: DEGREES -360 is outside -359 to 359"},
        TErrorCase{"rotate\n", "line 1: expected 'rotate DEGREES'"},
        TErrorCase{"rotate 30 5\n", "line 1: expected 'rotate DEGREES'"},
        TErrorCase{"rotate 1.5\n", "line 1: DEGREES must be a decimal number"},
        TErrorCase{"scale 150\n", "line 1: expected 'scale PX PY'"},
        TErrorCase{"scale 150 150 150\n", "line 1: expected 'scale PX PY'"},
        TErrorCase{"scale 0 100\n", "line 1: PX 0 is outside 1 to 1000"},
        TErrorCase{"scale 100 1001\n", "line 1: PY 1001 is outside 1 to 1000"},
        // Indexes that name nothing in the current character, after applied commands.
        TErrorCase{"flip-x\nadd-point 1 0 5 5\n", "line 2: polygon 1 names nothing"},
        TErrorCase{"set-volume 0 4 1\n", "line 1: edge 4 names nothing"},
        TErrorCase{"character 1\nmove-edge 0 3 1 1\n", "line 2: edge 3 names nothing"},
        TErrorCase{"delete-point 5\n", "line 1: vertex 5 names nothing"},
        TErrorCase{"detach 0 1\n", "line 1: polygon 1 names nothing"},
        TErrorCase{"character 3\nmove-vertex 0 1 1\n", "line 2: vertex 0 names nothing"}),
    [](const auto& Info) { return WordsName(Info.param.Script); });

TEST(EditCli, ReadsTheScriptFromStandardInput) {
    TCliBench b;
    const std::string script = "flip-y\n";
    // The first round gives no script argument and the second a dash; both must read standard
    // input.
    for (bool dash : {false, true}) {
        std::vector<std::string> args = {"edit", b.Rom.string(), "-o", b.Out.string()};
        if (dash)
            args.push_back("-");
        const TRun run = RunCli(b.Dir, args, &script);
        EXPECT_EQ(run.Status, 0) << run.Err;
        TCharacters read{};
        const TBytes out = ReadBytes(b.Out);
        ReadCharacters(out.data(), static_cast<int64_t>(out.size()), false, read);
        EXPECT_EQ(read[0].Points[0], (TShortPoint{-10, 9}));
        // Otherwise the second round could pass on the file the first one left.
        std::filesystem::remove(b.Out);
    }
}

TEST(EditCli, WritesOverTheInputWhenOutNamesIt) {
    TCliBench b;
    WriteFile(b.Script, "shift-right\n");
    const TRun run =
        RunCli(b.Dir, {"edit", b.Rom.string(), "-o", b.Rom.string(), b.Script.string()});
    EXPECT_EQ(run.Status, 0) << run.Err;
    TSessionBench s;
    // The session opens the bytes held in memory, because the file has been overwritten by now.
    s.Open(b.Image);
    s.Document.ShiftRight();
    EXPECT_EQ(ReadBytes(b.Rom), s.Image());
    // Nothing but the image, the script and no temporary left behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(b.Dir.Path())) {
        (void)entry;
        ++files;
    }
    // The two are in.smc and edit.txt, so RunCli must not leave files of its own here either.
    EXPECT_EQ(files, 2);
}

TEST(EditCli, ARefusedOrUnreadableRomIsStatusOne) {
    TCliBench b;
    TBytes wrong = b.Image;
    wrong[0x7FD5] = 0x21;
    WriteBytes(b.Rom, wrong);
    TRun run = b.Edit("flip-x\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("Wrong ROM version!"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(b.Out));

    std::filesystem::remove(b.Rom);
    run = b.Edit("flip-x\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_FALSE(std::filesystem::exists(b.Out));
}

TEST(EditCli, UsageErrorsAreStatusTwo) {
    TCliBench b;
    WriteFile(b.Script, "flip-x\n");
    const std::string rom = b.Rom.string(), out = b.Out.string(), script = b.Script.string();
    // In order: no -o, -o without a value, no image, two scripts, an unknown option, and a script
    // that does not exist. A missing script gives status 2, where a missing image gives 1.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"edit", rom, script},
             {"edit", rom, "-o"},
             {"edit", "-o", out},
             {"edit", rom, "-o", out, script, script},
             {"edit", rom, "-o", out, "--verbose", script},
             {"edit", rom, "-o", out, (b.Dir / "missing.txt").string()}}) {
        const TRun run = RunCli(b.Dir, args);
        EXPECT_EQ(run.Status, 2) << args.size();
        EXPECT_FALSE(std::filesystem::exists(b.Out));
    }
}

}  // namespace

namespace {

TEST(EditCli, HistoryListsTheEntriesTheScriptMadeAndMarksThePosition) {
    TCliBench b;
    const TRun run = b.EditWithHistory("flip-x\nnext\nshift-up\nmove-vertex 1 2 3\nundo\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The star marks the position after the undo. The undone move stays listed below it, and next
    // makes no entry.
    EXPECT_EQ(run.Out,
              "  Opened in.smc\n"
              "  Flip By X, Character 0x00\n"
              "* Shift Up, Character 0x01\n"
              "  Move Vertex, Character 0x01\n");
    // Without the option it prints nothing.
    const TRun quiet =
        RunCli(b.Dir, {"edit", b.Rom.string(), "-o", b.Out.string(), b.Script.string()});
    ASSERT_EQ(quiet.Status, 0) << quiet.Err;
    EXPECT_EQ(quiet.Out, "");
}

TEST(EditCli, HistoryNamesTheAngleAndThePercentages) {
    TCliBench b;
    // The refused scale leaves no entry.
    const TRun run = b.EditWithHistory("rotate -30\nscale 150 75\nscale 1000 1000\n");
    // Status 3 comes from the last scale. A corner of the turned square has X near 14, about 20
    // after 150 percent, so ten times that is out of range.
    ASSERT_EQ(run.Status, 3) << run.Err;
    // The two escaped bytes are the degree sign in UTF-8. A hex escape runs on through any hex
    // digits that follow, so the comma is what ends it here.
    EXPECT_EQ(run.Out,
              "  Opened in.smc\n"
              "  Rotate -30\xC2\xB0, Character 0x00\n"
              "* Scale 150% x 75%, Character 0x00\n");
}

}  // namespace
