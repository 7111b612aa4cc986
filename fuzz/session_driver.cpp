#include "session_driver.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "model/character_table.h"
#include "model/polygon_tables.h"
#include "model/rom_layout.h"
#include "model/session_view.h"
#include "model/view_geometry.h"
#include "model/view_interaction.h"
#include "sample/sample_rom.h"
#include "session_operations.h"
#include "session_snapshot.h"

namespace {

constexpr int MaxSteps = 2000;
// Regions of states the image has been in, for Restore.
constexpr size_t MaxStates = 64;

// The synthetic images a script can start from, built once: with or without copier header,
// 1 MiB or ending right at the end of the character bank.
const std::vector<uint8_t>& BaseImage(int Variant) {
    static std::array<std::vector<uint8_t>, 4> images;
    std::vector<uint8_t>& image = images[static_cast<size_t>(Variant & 3)];
    if (image.empty()) {
        TSampleOptions options;
        options.CopierHeader = (Variant & 1) != 0;
        image = BuildSampleRom(options);
        if ((Variant & 2) == 0)
            image.resize(static_cast<size_t>(CharacterRegionEnd(options.CopierHeader)));
    }
    return image;
}

// A view that asks the core for its layer at every redraw, and walks the corners as the drawing
// does, so a corner that names nothing is noticed. The colour under a press is whatever the
// script says (painted into the core's layer), so a press can pick any polygon colour, white,
// or a colour no polygon has.
class TFuzzView : public TSessionView {
public:
    const TCharacterDocument* Document = nullptr;
    const TViewInteraction* Interaction = nullptr;
    int Messages = 0;
    mutable std::string Failure;

    void ShowCharacter(int N) override { Draw(N, "ShowCharacter"); }
    void DrawCharacter(int N) override { Draw(N, "DrawCharacter"); }
    void ShowMessage(const std::string& Text) override {
        ++Messages;
        if (Text.empty())
            Fail("a message box without text");
    }

private:
    void Fail(const std::string& Text) const {
        if (Failure.empty())
            Failure = Text;
    }
    void Draw(int N, const char* What) {
        if (N < 0 || N >= CharacterCount) {
            Fail(std::string(What) + " of character " + std::to_string(N));
            return;
        }
        // The layer of the character shown is drawn, as a window would draw it.
        if (N == Document->CurrentCharacter())
            Interaction->ViewLayer();
        const TCharacter& c = Document->Characters()[static_cast<size_t>(N)];
        for (const TPolygon& g : c.Polygons)
            for (int k = 0; k <= static_cast<int>(g.Points.size()); ++k) {
                TPoint32 p;
                if (GetPolygonVertexPos(c, g, k, p) &&
                    (p.X < 0 || p.X > 255 || p.Y < 0 || p.Y > 255))
                    Fail("a corner drawn outside the view");
            }
    }
};

class TScriptRunner {
public:
    TScriptRunner(TFuzzInput& In, std::vector<std::string>* Trace)
        : FIn(In),
          FDocument(FView),
          FInteraction(FDocument),
          FDriver(FInteraction, In),
          FTrace(Trace) {
        FView.Document = &FDocument;
        FView.Interaction = &FInteraction;
        FDriver.Images = {BaseImage(0), BaseImage(1), BaseImage(2), BaseImage(3)};
        FDriver.MaxRegions = MaxStates;
        FDriver.PaintUnderPointer = true;
    }

    std::optional<std::string> Run() {
        const uint8_t flags = FIn.Byte();
        std::vector<uint8_t> image = BaseImage(flags & 3);
        if (flags & 4)
            Damage(image, flags & 1);
        if (flags & 8) {
            // A refused image: the session must stay empty and every command do nothing.
            image.resize(FIn.Word() % image.size());
        }
        Open(std::move(image));
        if (!FFailure.empty())
            return FFailure;

        const std::vector<TSessionOperation>& operations = SessionOperations();
        for (int step = 0; step < MaxSteps && !FIn.Empty() && FFailure.empty(); ++step) {
            // Every operation alike, by one byte: an operation keeps its byte as operations
            // join the end of the table.
            const TSessionOperation& op =
                operations[static_cast<size_t>(FIn.Pick(static_cast<int>(operations.size())))];
            FLastOp = op.Name;
            if (FTrace)
                FTrace->push_back(op.Name);
            if (std::string(op.Name) == "Open")
                Reopen(op);
            else
                FDriver.Apply(op);
            Check();
        }
        if (FFailure.empty())
            Finish();
        if (FFailure.empty())
            return std::nullopt;
        return FFailure;
    }

private:
    void Fail(const std::string& Text) {
        if (FFailure.empty())
            FFailure = Text + " (after " + FLastOp + ")";
    }

    // Patches bytes of the character region: pointer entries, counts, corner bytes.
    void Damage(std::vector<uint8_t>& Image, bool Header) {
        const int count = FIn.Pick(32) + 1;
        for (int i = 0; i < count; ++i) {
            const size_t at = static_cast<size_t>(PointerTableOffset(Header)) +
                              FIn.Word() % RomLayout::CharacterRegionSize;
            Image[at] = FIn.Byte();
        }
    }

    // Opens Image through the driver and checks what an open must do: agree with the version
    // check, and either show the file as it is with no history, or show a message and change
    // nothing.
    void Open(std::vector<uint8_t> Image) {
        const TSessionSnapshot before(FInteraction);
        const int messages = FView.Messages;
        const bool accepted = FDriver.Open(std::move(Image), "fuzz.smc");
        CheckOpen(before, messages, accepted);
    }

    // Open from the window again: a refused file changes nothing, an accepted one starts over.
    void Reopen(const TSessionOperation& Op) {
        if (FDocument.HasImage() && !FDriver.Dragging() && !OutsideRegionUnchanged(true))
            return Fail("a byte outside CharacterRegion changed");
        const TSessionSnapshot before(FInteraction);
        const int messages = FView.Messages;
        FDriver.Offered.clear();
        const bool accepted = FDriver.Apply(Op);
        if (!FDriver.Offered.empty())
            CheckOpen(before, messages, accepted);
    }

    void CheckOpen(const TSessionSnapshot& Before, int Messages, bool Accepted) {
        const std::vector<uint8_t>& image = FDriver.Offered;
        const TVersionCheck version = [&] {
            static TBitStream probe;  // keeps its storage: no fresh pages for every input
            probe.Seek(0);
            probe.Write(image.data(), static_cast<int64_t>(image.size()));
            if (probe.Size() != static_cast<int64_t>(image.size()))
                probe.Assign(image);
            return CheckRomVersion(probe);
        }();
        if (Accepted != (version.Result == TRomVersion::Accepted))
            return Fail("OpenImage disagrees with the version check");
        if (!Accepted) {
            if (FView.Messages == Messages)
                Fail("a refused image without a message");
            const std::string changed = SessionDifferences(Before, FInteraction);
            if (!changed.empty())
                Fail("a refused image changed the session: " + changed);
            return;
        }
        if (FDocument.Rom().Bytes() != image)
            return Fail("the opened image is not the file");
        if (FDocument.Rom().UndoList().Count() != 0)
            Fail("opening kept the history");
        if (FDocument.CurrentCharacter() != 0)
            Fail("opening did not show character 0");
        FHeader = version.HasCopierHeader;
    }

    void Check() {
        if (!FView.Failure.empty())
            return Fail(FView.Failure);
        const TCharacterDocument& s = FDocument;
        if (s.CurrentCharacter() < 0 || s.CurrentCharacter() >= CharacterCount)
            return Fail("current character out of range");
        if (!s.HasImage()) {
            if (s.Rom().Size() != 0 || s.Rom().UndoList().Count() != 0)
                Fail("a command changed the empty session");
            return;
        }
        const std::vector<uint8_t>& image = s.Rom().Bytes();
        if (image.size() != FDriver.Opened.size())
            return Fail("the image changed its size");
        // Records lie in bank $08 or, in a damaged image, a little behind it: compare that
        // neighbourhood after every step and the whole image when the script ends.
        if (!OutsideRegionUnchanged(FFullCheck)) {
            return Fail("a byte outside CharacterRegion changed");
        }
        if (FDriver.Dragging())
            return;  // the table follows the pointer until the release
        ReadCharacters(s.Rom(), FHeader, FRead);
        if (!SameTable(FRead, s.Characters()))
            return Fail("the image does not read as the table");
        // Outside the region the image equals what was opened and saved, so the region decides.
        if (FDocument.IsModified() != (Region() != FDriver.SavedRegion))
            return Fail("IsModified disagrees with the image");
    }

    std::vector<uint8_t> Region() const {
        const auto at = FDocument.Rom().Bytes().begin() + PointerTableOffset(FHeader);
        return {at, at + RomLayout::CharacterRegionSize};
    }

    size_t BankStart() const {
        return static_cast<size_t>(RomLayout::BankBase + HeaderSize(FHeader));
    }

    // Compares from From up to the region, and from the region on: to the end of the image
    // with Everywhere, else as far as a record of bank $08 can reach (256 KiB).
    bool OutsideRegionUnchanged(bool Everywhere) const {
        const std::vector<uint8_t>& image = FDocument.Rom().Bytes();
        const size_t at = static_cast<size_t>(PointerTableOffset(FHeader));
        const size_t to = at + RomLayout::CharacterRegionSize;
        const size_t from = Everywhere ? 0 : BankStart();
        const size_t end = Everywhere ? image.size() : std::min(image.size(), to + 0x40000);
        const auto a = image.begin(), b = FDriver.Opened.begin();
        const auto off = [](size_t n) { return static_cast<std::ptrdiff_t>(n); };
        return std::equal(a + off(from), a + off(at), b + off(from)) &&
               std::equal(a + off(to), a + off(end), b + off(to));
    }

    void Finish() {
        FInteraction.MouseUp();
        FFullCheck = true;
        Check();
        if (!FFailure.empty() || !FDocument.HasImage())
            return;
        const std::vector<uint8_t> last = FDocument.Rom().Bytes();
        const int steps = FDocument.Rom().UndoIndex();
        for (int i = 0; i < steps; ++i) {
            FDocument.Undo();
            Check();
        }
        if (FDocument.Rom().CanUndo())
            Fail("undo still possible after undoing every step");
        if (FDocument.Rom().Bytes() != FDriver.Opened)
            Fail("undoing everything did not restore the image");
        for (int i = 0; i < steps && FFailure.empty(); ++i) {
            FDocument.Redo();
            Check();
        }
        if (FDocument.Rom().Bytes() != last)
            Fail("redoing everything did not restore the last state");
    }

    TFuzzInput& FIn;
    TFuzzView FView;
    TCharacterDocument FDocument;
    TViewInteraction FInteraction;
    TSessionDriver FDriver;
    std::vector<std::string>* FTrace;
    TCharacters FRead{};
    bool FHeader = false;
    bool FFullCheck = false;
    std::string FLastOp = "opening";
    std::string FFailure;
};

}  // namespace

std::optional<std::string> RunSessionScript(const uint8_t* Data, size_t Size,
                                            std::vector<std::string>* Trace) {
    TFuzzInput in(Data, Size);
    TScriptRunner runner(in, Trace);
    return runner.Run();
}
