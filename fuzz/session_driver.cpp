#include "session_driver.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "model/character_table.h"
#include "model/editing_session.h"
#include "model/polygon_tables.h"
#include "model/rom_layout.h"
#include "model/session_view.h"
#include "model/view_geometry.h"
#include "sample/sample_rom.h"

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

// A view without pixels: the colour under the pointer is whatever the script says, so a
// press can pick any polygon colour, white, or a colour no polygon has. Drawing walks the
// corners as the renderer does, so a corner that names nothing is noticed.
class TFuzzView : public TSessionView {
public:
    const TEditingSession* Session = nullptr;
    uint32_t Pixel = 0xFFFFFFFFu;
    int Messages = 0;
    mutable std::string Failure;

    void ShowCharacter(int N) override { Draw(N, "ShowCharacter"); }
    void DrawCharacter(int N) override { Draw(N, "DrawCharacter"); }
    void ShowMessage(const std::string& Text) override {
        ++Messages;
        if (Text.empty())
            Fail("a message box without text");
    }
    uint32_t PixelAt(int X, int Y) const override {
        if (X < 0 || X > 255 || Y < 0 || Y > 255)
            Fail("PixelAt(" + std::to_string(X) + ", " + std::to_string(Y) + ") outside the view");
        return Pixel;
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
        const TCharacter& c = Session->Characters()[static_cast<size_t>(N)];
        for (const TPolygon& g : c.Polygons)
            for (int k = 0; k <= static_cast<int>(g.Points.size()); ++k) {
                TPoint32 p;
                if (GetPolygonVertexPos(c, g, k, p) &&
                    (p.X < 0 || p.X > 255 || p.Y < 0 || p.Y > 255))
                    Fail("a corner drawn outside the view");
            }
    }
};

// Everything a refused command or file must leave as it was.
struct TSessionState {
    std::vector<uint8_t> Image;
    TCharacters Characters;
    int Current = 0;
    bool Header = false;
    bool HasImage = false;
    std::string FileName;
    int UndoCount = 0;
    int UndoIndex = 0;

    explicit TSessionState(const TEditingSession& S)
        : Image(S.Rom().Bytes()),
          Characters(S.Characters()),
          Current(S.CurrentCharacter()),
          Header(S.HasCopierHeader()),
          HasImage(S.HasImage()),
          FileName(S.RomFileName()),
          UndoCount(S.Rom().UndoList().Count()),
          UndoIndex(S.Rom().UndoIndex()) {}

    bool operator==(const TSessionState& O) const {
        return Image == O.Image && SameTable(Characters, O.Characters) && Current == O.Current &&
               Header == O.Header && HasImage == O.HasImage && FileName == O.FileName &&
               UndoCount == O.UndoCount && UndoIndex == O.UndoIndex;
    }
};

class TScriptRunner {
public:
    explicit TScriptRunner(TFuzzInput& In) : FIn(In), FSession(FView) { FView.Session = &FSession; }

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

        for (int step = 0; step < MaxSteps && !FIn.Empty() && FFailure.empty(); ++step) {
            FLastOp = FIn.Pick(32);
            Step(FLastOp);
            Check();
        }
        if (FFailure.empty())
            Finish();
        if (FFailure.empty())
            return std::nullopt;
        return FFailure;
    }

private:
    bool Dragging() const { return FSession.Editor.DraggingVertex || FSession.Editor.DraggingEdge; }

    void Fail(const std::string& Text) {
        if (FFailure.empty())
            FFailure = Text + " (after operation " + std::to_string(FLastOp) + ")";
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

    void Open(std::vector<uint8_t> Image) {
        const TSessionState before(FSession);
        const int messages = FView.Messages;
        const bool accepted = FSession.OpenImage(Image, "fuzz.smc");
        const TVersionCheck version = [&] {
            static TBitStream probe;  // keeps its storage: no fresh pages for every input
            probe.Seek(0);
            probe.Write(Image.data(), static_cast<int64_t>(Image.size()));
            if (probe.Size() != static_cast<int64_t>(Image.size()))
                probe.Assign(Image);
            return CheckRomVersion(probe);
        }();
        if (accepted != (version.Result == TRomVersion::Accepted))
            return Fail("OpenImage disagrees with the version check");
        if (!accepted) {
            if (FView.Messages == messages)
                Fail("a refused image without a message");
            if (!(TSessionState(FSession) == before))
                Fail("a refused image changed the session");
            return;
        }
        if (FSession.Rom().Bytes() != Image)
            return Fail("the opened image is not the file");
        if (FSession.Rom().UndoList().Count() != 0)
            Fail("opening kept the history");
        if (FSession.CurrentCharacter() != 0)
            Fail("opening did not show character 0");
        FOpened = std::move(Image);
        FHeader = version.HasCopierHeader;
        FSavedRegion = Region();
        FStates.clear();
    }

    void Step(int Op) {
        TEditingSession& s = FSession;
        TEditorState& e = s.Editor;
        switch (Op) {
            case 0:
                s.NextClick();
                break;
            case 1:
                s.PreviousClick();
                break;
            case 2:
                s.SetCurrentCharacter(FIn.Pick(CharacterCount));
                break;
            case 3:
                s.tbUndoClick();
                break;
            case 4:
                s.tbRedoClick();
                break;
            case 5:
                s.btnFlipByXClick();
                break;
            case 6:
                s.btnFlipByYClick();
                break;
            case 7:
                s.btnShiftUpClick();
                break;
            case 8:
                s.btnShiftDownClick();
                break;
            case 9:
                s.btnShiftLeftClick();
                break;
            case 10:
                s.btnShiftRightClick();
                break;
            case 11:
                s.AddNewPointClick();
                break;
            case 12:
                s.AddNewPolygon();
                break;
            case 13:
                s.DeletePoint();
                break;
            case 14:
                s.DeattachPolygon(FIn.Pick(16) - 2);
                break;
            case 15:
                s.Add3DVolume1Click();
                break;
            case 16:
                s.VolumeColor11Click(FIn.Pick(7));
                break;
            case 17:
                Press();
                break;
            case 18: {
                const TModifiers mods{FIn.Flag(), FIn.Flag()};
                const int x = static_cast<int16_t>(FIn.Word()) % 600;
                const int y = static_cast<int16_t>(FIn.Word()) % 600;
                s.MouseMove(FPressTarget, mods, x, y);
                break;
            }
            case 19:
                s.MouseUp();
                break;
            case 20:
                s.KeyDown(static_cast<TArrowKey>(FIn.Pick(4)));
                break;
            case 21: {
                const int v = FIn.Pick(s.Current().PointsCount + 3) - 1;
                const int dx = FIn.Signed(), dy = FIn.Signed();
                if (!Dragging())
                    s.MoveVertex(v, dx, dy);
                break;
            }
            case 22: {
                const int p = FIn.Pick(s.Current().PolygonsCount + 2) - 1;
                const int edge = FIn.Pick(16) - 1;
                const int dx = FIn.Signed(), dy = FIn.Signed();
                if (!Dragging())
                    s.MoveEdge(p, edge, dx, dy);
                break;
            }
            case 23: {
                const int which = FIn.Pick(5);
                const int value = FIn.Flag() ? FIn.Signed() : FIn.Word();
                if (which == 0)
                    e.SelectedVertex = value;
                if (which == 1)
                    e.SelectedPolygon = value;
                if (which == 2)
                    e.SelectedEdge = value;
                if (which == 3)
                    e.LastMouseX = value & 0xFF;
                if (which == 4)
                    e.LastMouseY = value & 0xFF;
                break;
            }
            case 24:
                s.EdgeMenu().VolumeChecked = FIn.Flag();
                s.EdgeMenu().ColorsEnabled = FIn.Flag();
                break;
            case 25:
                Reopen();
                break;
            case 26:
                if (!Dragging() && s.HasImage()) {
                    s.MarkSaved("fuzz-saved.smc");
                    FSavedRegion = Region();
                }
                break;
            case 27: {
                // A row of the History window; the pointer is not held meanwhile.
                const int position = FIn.Pick(static_cast<int>(s.History().Entries().size()) + 3);
                if (!Dragging())
                    s.GoToHistoryPosition(position - 1);
                break;
            }
            case 28:
                // "Restore" at the recovery prompt, with the region of another state.
                if (!FStates.empty()) {
                    const auto& region =
                        FStates[static_cast<size_t>(FIn.Pick(int(FStates.size())))];
                    if (!Dragging())
                        s.RestoreRegion(region, "Restore Unsaved Changes");
                }
                break;
            case 29: {
                // Any whole angle, the window's range and beyond.
                const int degrees = static_cast<int16_t>(FIn.Word()) % 800;
                s.Rotate(degrees);
                break;
            }
            case 30: {
                // Percentages up to 1100, zero and negative ones (a mirror) included.
                const int px = static_cast<int16_t>(FIn.Word()) % 1100;
                const int py = FIn.Flag() ? px : static_cast<int16_t>(FIn.Word()) % 1100;
                s.Scale(px, py);
                break;
            }
            case 31:
                Paste();
                break;
        }
        if (s.HasImage() && !Dragging() && FStates.size() < MaxStates)
            FStates.push_back(Region());
    }

    // A press as the window delivers it: on the view inside its 256 x 256 pixels, or on an
    // existing marker inside its 6 x 6 pixels; the colour under the pointer is chosen.
    void Press() {
        const int colour = FIn.Pick(12);
        if (colour < 10)
            FView.Pixel = PolygonColors[static_cast<size_t>(colour)];
        else if (colour == 10)
            FView.Pixel = 0xFFFFFFFFu;
        else
            FView.Pixel = static_cast<uint32_t>(FIn.Word()) << 16 | FIn.Word();
        const int markers = static_cast<int>(FSession.Markers().size());
        const bool onMarker = FIn.Flag() && markers > 0;
        FPressTarget = onMarker ? TPressTarget::OnMarker(FIn.Pick(markers)) : TPressTarget::View();
        const auto button = static_cast<TMouseButton>(FIn.Pick(3));
        const TModifiers mods{FIn.Flag(), FIn.Flag()};
        const int x = onMarker ? FIn.Pick(6) : FIn.Byte();
        const int y = onMarker ? FIn.Pick(6) : FIn.Byte();
        if (Dragging())
            return;  // the pointer is captured until the release
        FSession.MouseDown(FPressTarget, button, mods, x, y);
    }

    // Paste Character of a character of the table, or of a record made of the script's next
    // bytes as the reader reads one (any counts, corners naming anything).
    void Paste() {
        TCharacter figure;
        if (FIn.Flag()) {
            figure = FSession.Characters()[static_cast<size_t>(FIn.Pick(CharacterCount))];
        } else {
            const size_t length = std::min<size_t>(FIn.Byte() * 2u, FIn.Remaining());
            static TBitStream record;
            record.Assign(std::vector<uint8_t>(FIn.Here(), FIn.Here() + length));
            FIn.Skip(length);
            figure.Address = 0;
            ReadCharacter(record, 0, figure);
        }
        FSession.PasteCharacter(figure);
    }

    // Open from the window again: a refused file changes nothing, an accepted one starts over.
    void Reopen() {
        const int kind = FIn.Pick(3);
        const int variant = FIn.Pick(4);
        if (Dragging())
            return;
        if (FSession.HasImage() && !OutsideRegionUnchanged(true))
            return Fail("a byte outside CharacterRegion changed");
        std::vector<uint8_t> image = BaseImage(variant);
        if (kind == 0)
            image[RomLayout::MapModeOffset + HeaderSize(variant & 1)] = 0;
        if (kind == 1)
            image.resize(FIn.Word() * 4u % CharacterRegionEnd(variant & 1));
        Open(std::move(image));
    }

    void Check() {
        if (!FView.Failure.empty())
            return Fail(FView.Failure);
        const TEditingSession& s = FSession;
        if (s.CurrentCharacter() < 0 || s.CurrentCharacter() >= CharacterCount)
            return Fail("current character out of range");
        if (!s.HasImage()) {
            if (s.Rom().Size() != 0 || s.Rom().UndoList().Count() != 0)
                Fail("a command changed the empty session");
            return;
        }
        const std::vector<uint8_t>& image = s.Rom().Bytes();
        if (image.size() != FOpened.size())
            return Fail("the image changed its size");
        // Records lie in bank $08 or, in a damaged image, a little behind it: compare that
        // neighbourhood after every step and the whole image when the script ends.
        if (!OutsideRegionUnchanged(FFullCheck)) {
            return Fail("a byte outside CharacterRegion changed");
        }
        if (s.StaleLayoutsFound() != 0)
            return Fail("an edit found the cached layout stale");
        if (Dragging())
            return;  // the table follows the pointer until the release
        ReadCharacters(s.Rom(), FHeader, FRead);
        if (!SameTable(FRead, s.Characters()))
            return Fail("the image does not read as the table");
        // Outside the region the image equals what was opened and saved, so the region decides.
        if (FSession.IsModified() != (Region() != FSavedRegion))
            return Fail("IsModified disagrees with the image");
    }

    std::vector<uint8_t> Region() const {
        const auto at = FSession.Rom().Bytes().begin() + PointerTableOffset(FHeader);
        return {at, at + RomLayout::CharacterRegionSize};
    }

    size_t BankStart() const {
        return static_cast<size_t>(RomLayout::BankBase + HeaderSize(FHeader));
    }

    // Compares from From up to the region, and from the region on: to the end of the image
    // with Everywhere, else as far as a record of bank $08 can reach (256 KiB).
    bool OutsideRegionUnchanged(bool Everywhere) const {
        const std::vector<uint8_t>& image = FSession.Rom().Bytes();
        const size_t at = static_cast<size_t>(PointerTableOffset(FHeader));
        const size_t to = at + RomLayout::CharacterRegionSize;
        const size_t from = Everywhere ? 0 : BankStart();
        const size_t end = Everywhere ? image.size() : std::min(image.size(), to + 0x40000);
        const auto a = image.begin(), b = FOpened.begin();
        const auto off = [](size_t n) { return static_cast<std::ptrdiff_t>(n); };
        return std::equal(a + off(from), a + off(at), b + off(from)) &&
               std::equal(a + off(to), a + off(end), b + off(to));
    }

    void Finish() {
        FSession.MouseUp();
        FFullCheck = true;
        Check();
        if (!FFailure.empty() || !FSession.HasImage())
            return;
        const std::vector<uint8_t> last = FSession.Rom().Bytes();
        const int steps = FSession.Rom().UndoIndex();
        for (int i = 0; i < steps; ++i) {
            FSession.tbUndoClick();
            Check();
        }
        if (FSession.Rom().CanUndo())
            Fail("undo still possible after undoing every step");
        if (FSession.Rom().Bytes() != FOpened)
            Fail("undoing everything did not restore the image");
        for (int i = 0; i < steps && FFailure.empty(); ++i) {
            FSession.tbRedoClick();
            Check();
        }
        if (FSession.Rom().Bytes() != last)
            Fail("redoing everything did not restore the last state");
    }

    TFuzzInput& FIn;
    TFuzzView FView;
    TEditingSession FSession;
    std::vector<uint8_t> FOpened;
    std::vector<uint8_t> FSavedRegion;
    std::vector<std::vector<uint8_t>> FStates;
    TCharacters FRead{};
    bool FHeader = false;
    bool FFullCheck = false;
    TPressTarget FPressTarget;
    int FLastOp = -1;
    std::string FFailure;
};

}  // namespace

std::optional<std::string> RunSessionScript(const uint8_t* Data, size_t Size) {
    TFuzzInput in(Data, Size);
    TScriptRunner runner(in);
    return runner.Run();
}
