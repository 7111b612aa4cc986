// Bad files, each opened the way the editor opens a file (read whole, then the session's
// OpenImage) and through `polychar info`: each is refused with a clear message and changes
// nothing, or opens and then survives editing; none crashes or hangs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "hostile_files.h"
#include "model/character_table.h"
#include "model/polygon_tables.h"
#include "model/rom_layout.h"
#include "model/view_interaction.h"
#include "rom/bitstream.h"
#include "sample/sample_rom.h"
#include "session_snapshot.h"
#include "session_test_support.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using TBytes = std::vector<uint8_t>;

using TOutcome = THostileOutcome;

TBytes Sample() {
    return BuildSampleRom();
}

// After every command: the image keeps its size, nothing outside CharacterRegion changes
// (checked near the character bank here, everywhere at the end) and the image reads back as
// the session's table.
void ExpectSound(const TViewInteraction& S, const TBytes& Opened, bool Everywhere,
                 const std::string& Step) {
    SCOPED_TRACE(Step);
    const TBytes& image = S.Document().Rom().Bytes();
    // Has to stop here on a mismatch: the comparisons below walk Opened with offsets taken from
    // image and could run past its end.
    ASSERT_EQ(image.size(), Opened.size());
    const size_t at = static_cast<size_t>(PointerTableOffset(S.Document().HasCopierHeader()));
    const size_t to = at + RomLayout::CharacterRegionSize;
    const size_t from = Everywhere ? 0 : static_cast<size_t>(RomLayout::BankBase);
    // The bytes from at up to to are the region that may change. The near check goes from BankBase
    // up to it and then at most 0x40000 bytes beyond, less if the file ends sooner.
    const size_t end = Everywhere ? image.size() : std::min(image.size(), to + 0x40000);
    EXPECT_TRUE(std::equal(image.begin() + static_cast<std::ptrdiff_t>(from),
                           image.begin() + static_cast<std::ptrdiff_t>(at),
                           Opened.begin() + static_cast<std::ptrdiff_t>(from)));
    EXPECT_TRUE(std::equal(image.begin() + static_cast<std::ptrdiff_t>(to),
                           image.begin() + static_cast<std::ptrdiff_t>(end),
                           Opened.begin() + static_cast<std::ptrdiff_t>(to)));
    TCharacters read{};
    // Reads the table afresh from the image, so a command that changed only the session's table,
    // or only the image, is caught.
    ReadCharacters(S.Document().Rom(), S.Document().HasCopierHeader(), read);
    EXPECT_TRUE(SameTable(read, S.Document().Characters()));
}

// A few commands of every kind on a few characters, then everything undone and redone.
void Exercise(TSessionBench& B) {
    TViewInteraction& s = B.Interaction;
    const TBytes opened = s.Document().Rom().Bytes();
    // Run in this order for each character. Later commands work on what the earlier ones left, and
    // undo comes just before redo, so the pair ends where the drag did.
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"flip X", [&] { s.Document().FlipX(); }},
        {"flip Y", [&] { s.Document().FlipY(); }},
        {"shift up", [&] { s.Document().ShiftUp(); }},
        {"shift right", [&] { s.Document().ShiftRight(); }},
        {"add point", [&] { s.AddPointAtPress(); }},
        {"add polygon", [&] { s.AddPolygonAtPress(); }},
        {"delete point", [&] { s.DeleteSelectedVertex(); }},
        {"detach", [&] { s.DetachSelectedVertex(0); }},
        {"3D volume", [&] { s.ToggleVolume(); }},
        {"volume colour", [&] { s.ToggleVolumeColor(2); }},
        {"right press",
         [&] {
             // On polygon 0 whatever the character draws there.
             s.PaintViewPixelForTest(128, 128, PolygonColors[0]);
             s.MouseDown(TPressTarget::View(), TMouseButton::Right, {}, 128, 128);
         }},
        {"vertex drag", [&] { s.Document().MoveVertex(0, 5, -3); }},
        {"edge drag", [&] { s.Document().MoveEdge(0, 0, -2, 4); }},
        {"marker drag with keys",
         [&] {
             // The arrow key arrives while the button is still down, and the move goes far to one
             // side and to a negative y before the release ends the drag.
             s.MouseDown(TPressTarget::OnMarker(0), TMouseButton::Left, {}, 2, 2);
             s.KeyDown(TArrowKey::Left);
             s.MouseMove(TPressTarget::OnMarker(0), {}, 300, -300);
             s.MouseUp();
         }},
        {"undo", [&] { s.Document().Undo(); }},
        {"redo", [&] { s.Document().Redo(); }},
    };
    for (const int character : {0, 12, 25}) {
        s.Document().SetCurrentCharacter(character);
        // Set again for each character, because the commands before may have moved the selection.
        s.Editor.SelectedPolygon = 0;
        s.Editor.SelectedEdge = 0;
        s.Editor.SelectedVertex = 0;
        s.Editor.LastMouseX = 128;
        s.Editor.LastMouseY = 128;
        for (const auto& [name, run] : commands) {
            run();
            ExpectSound(s, opened, false,
                        std::string(name) + " on character " + std::to_string(character));
        }
    }
    ExpectSound(s, opened, true, "after the commands");
    const TBytes last = s.Document().Rom().Bytes();
    // Read once before undoing, since each Undo lowers it. That many undos bring the cursor to 0,
    // the opened image, and the same number of redos bring it back to the last state.
    const int steps = s.Document().Rom().UndoIndex();
    for (int i = 0; i < steps; ++i)
        s.Document().Undo();
    EXPECT_EQ(s.Document().Rom().Bytes(), opened) << "undoing everything restores the opened image";
    for (int i = 0; i < steps; ++i)
        s.Document().Redo();
    EXPECT_EQ(s.Document().Rom().Bytes(), last) << "redoing everything restores the last state";
}

class HostileFileTest : public ::testing::TestWithParam<THostileFile> {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running. The name must match the entry in
        // HostileFiles(), or root would run a case whose read does not fail.
        if (std::string(GetParam().Name) == "NoReadPermission" && geteuid() == 0)
            GTEST_SKIP() << "root reads every file";
    }
    TTempDir Dir;
};

TEST_P(HostileFileTest, OpenRefusesClearlyOrOpensSafely) {
    const THostileFile& file = GetParam();
    const fs::path path = file.MakeIn(Dir.Path());

    // A session with a good image, one edit and a history, as a user would have it.
    TSessionBench b;
    b.Open(Sample());
    b.Document.Next();
    b.Document.ShiftDown();
    // Clears the messages of the setup, so the single message counted for a refusal can only come
    // from OpenImage.
    b.View.Clear();
    const TSessionSnapshot before(b.Interaction);

    TBitStream loaded;
    std::string error;
    // Loads into a separate stream, so up to OpenImage the session has no part in the file; a
    // failed read must leave it exactly as before.
    const bool readable = loaded.LoadFromFile(path.string(), &error);
    if (file.Expect == TOutcome::Unreadable) {
        ASSERT_FALSE(readable);
        EXPECT_NE(error.find(file.Message), std::string::npos) << error;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_EQ(SessionDifferences(before, b.Interaction), "");
        return;
    }
    ASSERT_TRUE(readable) << error;
    const bool opened = b.Document.OpenImage(loaded.Bytes(), path.string());
    if (file.Expect == TOutcome::Refused) {
        EXPECT_FALSE(opened);
        ASSERT_EQ(b.View.Messages.size(), 1u);
        // rfind with position 0 finds a match only at the start, so the message must begin with
        // the expected text, while a read error may carry it anywhere.
        EXPECT_EQ(b.View.Messages[0].rfind(file.Message, 0), 0u) << b.View.Messages[0];
        EXPECT_EQ(SessionDifferences(before, b.Interaction), "")
            << "a refused file changes nothing";
        return;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(b.Document.Rom().Bytes(), loaded.Bytes());
    EXPECT_EQ(b.Document.RomFileName(), path.string());
    // The earlier edit's history must not survive the opening: undoing it would write bytes of the
    // old image into the new one.
    EXPECT_EQ(b.Document.Rom().UndoList().Count(), 0);
    Exercise(b);
}

struct TRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// A file that is missing or cannot be opened gives an empty string.
std::string ReadText(const fs::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes one shell word of Text. A quote inside closes the string, adds an escaped quote and opens
// it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& Text) {
    std::string q = "'";
    for (char ch : Text)
        q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return q + "'";
}

// `polychar info PATH`, stopped after five minutes so a hang fails instead of blocking.
TRun RunInfo(const TTempDir& Dir, const fs::path& Path) {
    const fs::path out = Dir / "stdout.txt", err = Dir / "stderr.txt";
    // On reaching the limit timeout exits with 124, which is neither the 0 nor the 1 the test
    // expects.
    const std::string command = "timeout 300 " + Quoted(POLYCHAR_CLI) + " info " +
                                Quoted(Path.string()) + " >" + Quoted(out.string()) + " 2>" +
                                Quoted(err.string());
    const int raw = std::system(command.c_str());
    TRun run;
    // system returns a wait status, not an exit code. If the shell did not exit normally, -1 is
    // used, which matches no expected status.
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.Out = ReadText(out);
    run.Err = ReadText(err);
    return run;
}

// Unreadable and Refused look alike from the command line: status 1, the message on standard error
// and nothing on standard output, so no partial description may precede a refusal.
TEST_P(HostileFileTest, InfoRefusesClearlyOrDescribes) {
    const THostileFile& file = GetParam();
    const fs::path path = file.MakeIn(Dir.Path());
    const TRun run = RunInfo(Dir, path);
    if (file.Expect == TOutcome::Opens) {
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_NE(run.Out.find("index"), std::string::npos) << run.Out;
        return;
    }
    EXPECT_EQ(run.Status, 1) << "out: " << run.Out << "\nerr: " << run.Err;
    EXPECT_NE(run.Err.find(file.Message), std::string::npos) << run.Err;
    EXPECT_TRUE(run.Out.empty()) << run.Out;
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest, ::testing::ValuesIn(HostileFiles()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
