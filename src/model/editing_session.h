#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/character.h"
#include "model/character_table.h"
#include "model/editing_commands.h"
#include "model/editor_types.h"
#include "model/history_labels.h"
#include "model/shape_transforms.h"
#include "model/tracked_characters.h"
#include "model/view_pictures.h"
#include "rom/bitstream.h"

class TSessionView;

// The editor's whole working state: the image with its history, the character table, the
// current character, the selection and drag state and the marker positions. Every command
// of the editor runs here; the window only forwards events and draws what it is told.
//
// Every edit takes a snapshot of CharacterRegion, changes Characters, relocates the records
// behind the current one by the change of its length, and writes the table back. An edit
// whose write-back would change a byte outside CharacterRegion or leave the image not
// reading back as the table is refused with a message and changes nothing.
class TEditingSession {
public:
    explicit TEditingSession(TSessionView& View);
    TEditingSession(const TEditingSession&) = delete;
    TEditingSession& operator=(const TEditingSession&) = delete;

    // --- Files -------------------------------------------------------------------------
    // Takes the bytes of a file as the new image. A refused image (wrong version, too short)
    // shows its message, returns false and leaves everything as it was.
    bool OpenImage(std::vector<uint8_t> Bytes, const std::string& FileName);
    bool HasImage() const { return FHasImage; }
    // The image differs from what was last opened or saved.
    bool IsModified() const;
    // The image was written to FileName, which becomes the current file.
    void MarkSaved(const std::string& FileName);

    // --- Paging and history (each re-shows the current character) ------------------------
    void NextClick();
    void PreviousClick();
    void SetCurrentCharacter(int N);  // 0 to 25
    void tbUndoClick();
    void tbRedoClick();
    // The labels of the history's entries and where the image stands in it (0 = as opened).
    const THistoryLabels& History() const { return FHistory; }
    int HistoryPosition() const { return FRom.UndoIndex(); }
    // Undoes or redoes to Position as that many presses of Undo or Redo would; out-of-range
    // positions are clamped to the history.
    void GoToHistoryPosition(int Position);
    // Puts Region (the character region's bytes) into the image as one history entry labelled
    // Label. False, changing nothing, when there is no image or Region does not fit it.
    bool RestoreRegion(const std::vector<uint8_t>& Region, const std::string& Label);
    // The character region's bytes as the image holds them now.
    std::vector<uint8_t> CurrentRegion() const;
    int32_t CharacterRegionOffset() const { return RegionOffset(); }

    // --- Commands; each returns false when it was refused (a message was shown) ----------
    // Before an image is open, and where the selection names no polygon, edge or vertex of
    // the current character, a command does nothing and returns true. The two refusals of
    // Delete Point and Deattach that the history keeps (too few vertices, a polygon of three
    // corners) still return false.
    bool btnFlipByXClick();
    bool btnFlipByYClick();
    bool btnShiftUpClick();
    bool btnShiftDownClick();
    bool btnShiftLeftClick();
    bool btnShiftRightClick();
    // The commands on the structure take what they act on explicitly (view pixels X, Y for a
    // new vertex); the window's handlers below pass the selection and the last press.
    bool AddPoint(int Polygon, int Edge, int X, int Y);  // splits edge Edge of Polygon
    bool AddPolygon(int X, int Y);
    bool DeletePoint(int Vertex);
    bool Detach(int Vertex, int Polygon);  // removes the vertex's corners from Polygon
    bool AddNewPointClick();               // splits Editor.SelectedEdge of Editor.SelectedPolygon
    bool AddNewPolygon();                  // at (Editor.LastMouseX, Editor.LastMouseY)
    bool DeletePoint();                    // Editor.SelectedVertex
    bool DeattachPolygon(int Polygon);     // Editor.SelectedVertex from polygon Polygon
    bool Add3DVolume1Click();              // toggles EdgeMenu().VolumeChecked, then sets the flag
    bool VolumeColor11Click(int Item);     // Item 1 to 5: "Volume Color 0" to "Volume Color 4"
    // The edge parameter commands on a named edge, without the menu (scripts): the 3D volume
    // flag 0 to 3 (labelled "3D Volume Yes", or "3D Volume No" for 0) and the volume colour 0
    // to 7.
    bool SetEdgeVolumeFlag(int Polygon, int Edge, int Flag);
    bool SetEdgeVolumeColor(int Polygon, int Edge, int Colour);
    // Every vertex of the character shown turned by Degrees about the origin (clockwise on the
    // view for a positive angle), or scaled from it by PercentX and PercentY; the arithmetic is
    // in shape_transforms.h. Refused, with nothing recorded, when a vertex would leave -128 to
    // 127; a turn or scale that moves nothing is still one history entry.
    bool Rotate(int Degrees);
    bool Scale(int PercentX, int PercentY);
    // Replaces the current character's figure (vertices, polygons with their parameters, unk1
    // and polygonsNumbers) with Figure's, as one edit labelled "Paste Character": written back
    // as every edit is, shared records included. Figure is taken as it stands (its counts
    // decide); only the character region limits it.
    bool PasteCharacter(const TCharacter& Figure);

    // --- Pointer and keyboard on the view (positions relative to the target) -------------
    TPressResult MouseDown(TPressTarget Target, TMouseButton Button, TModifiers Mods, int X, int Y);
    // Returns the coordinate pair the status bar shows.
    TPoint32 MouseMove(TPressTarget Target, TModifiers Mods, int X, int Y);
    // Ends any drag: snapshot, write-back, redraw. Returns true when a drag ended (the
    // window then restores its cursor).
    bool MouseUp();
    // Arrow-key nudge of a held marker; returns true when the key was used.
    bool KeyDown(TArrowKey Key);
    // Coordinates shown after the last move or nudge.
    TPoint32 LastCoordinates() const { return FLastCoordinates; }

    // Scripted drags: one press, one move, one release, as the pointer would do them. False
    // when the release's write-back was refused; an index that names nothing does nothing.
    bool MoveVertex(int Vertex, int DX, int DY);
    bool MoveEdge(int Polygon, int Edge, int DX, int DY);

    // Menus prepared by the last press with a button other than the left; after a press on
    // empty space the marker menu is empty (the window offers "Add New Polygon").
    const std::vector<TMarkerMenuItem>& MarkerMenu() const { return FMarkerMenu; }
    TEdgeMenuState& EdgeMenu() { return FEdgeMenu; }
    const TEdgeMenuState& EdgeMenu() const { return FEdgeMenu; }

    // On: every edit encodes the whole table and every history step re-reads it, the long way
    // the usual one (re-encode the edited record, re-read the records a step changed) is tested
    // against; both leave the same bytes and the same table.
    void SetRewriteWholeTable(bool On) { FRewriteWholeTable = On; }
    // How many times an edit found the cached layout disagreeing with the table and took the
    // whole-table way instead (always 0 unless a path forgot to take the table from the
    // image; debug, sanitizer and fuzz builds abort instead of counting).
    int StaleLayoutsFound() const { return FStaleLayouts; }

    // --- State -----------------------------------------------------------------------------
    TBitStream& Rom() { return FRom; }
    const TBitStream& Rom() const { return FRom; }
    const TCharacters& Characters() const { return FCharacters.All(); }
    const TCharacter& Current() const {
        return FCharacters[static_cast<size_t>(FCurrentCharacter)];
    }
    int CurrentCharacter() const { return FCurrentCharacter; }
    bool HasCopierHeader() const { return FHasCopierHeader; }
    const std::string& RomFileName() const { return FRomFileName; }
    // Top-left corners of the vertex markers of the character shown, in view pixels
    // (vertex (X, Y) sits at (X + 128, Y + 128)); one per vertex, in vertex order.
    const std::vector<TPoint32>& Markers() const { return FMarkers; }
    // The view's character layer (which a press's pick reads) and what front ends show (the
    // layer over the grid), drawn for the character shown when first asked for after it changed.
    const TPicture& ViewLayer() const { return FPictures.Layer(Current()); }
    const TPicture& ViewPicture() const { return FPictures.OverGrid(Current()); }
    // Test-only: a pixel of the layer in a colour the drawing never makes.
    void PaintViewPixelForTest(int X, int Y, uint32_t Colour) {
        FPictures.PaintForTest(Current(), X, Y, Colour);
    }
    TEditorState Editor;

private:
    // How an edit ends: the order of write-back and re-show (markers rebuilt) or redraw.
    enum class TFinish { WriteThenShow, ShowThenWrite, WriteThenDraw, DrawThenWrite };

    // For a change to the current character.
    TCharacter& C() { return FCharacters.Edit(static_cast<size_t>(FCurrentCharacter)); }
    int32_t RegionOffset() const;
    // Records the history entry named by NameNextEntry (on the current character) and takes
    // the snapshot before it.
    void TakeSnapshot();
    void NameNextEntry(std::string Command) { FNextEntry = std::move(Command); }
    void NameNextEntry(TCommandId Command) { FNextEntry = CommandOf(Command).HistoryLabel; }
    void WriteBack();
    void ShowCharacter(int N);
    void DrawCharacter(int N);
    // Applies Change to the current character, then relocates the records behind it by the
    // change of its length, copies it to the records sharing its address and checks the
    // write-back. A refused write-back restores the table and shows why (false). Otherwise:
    // snapshot, OnCommit, Notice (a message the command still ends with), then Finish.
    bool RunEdit(const std::function<void(TCharacter&)>& Change, TFinish Finish,
                 const std::function<void()>& OnCommit = {}, const char* Notice = nullptr);
    // RunEdit with the whole table encoded and checked (records that overlap, a table the
    // image does not hold).
    bool RunEditOnWholeTable(const std::function<void(TCharacter&)>& Change, TFinish Finish,
                             const std::function<void()>& OnCommit, const char* Notice);
    void FinishEdit(TFinish Finish, const std::function<void()>& OnCommit, const char* Notice);
    // Whether the current record's write-back can be its own encoding (see
    // record_write_back.h); checks the cached layout first.
    bool CanWriteCurrentRecordOnly();
    // Whether FLayout is the layout of Characters, the condition of every short way. A
    // mismatch is a fault of the session: counted, and fatal in checked builds.
    bool LayoutIsCurrent();
    // The one way the table is taken from the image (open, undo, redo, a history jump, a
    // restore, a refused edit or drag): Characters read, and everything cached from them
    // rebuilt (layout, unwritten marks, pending write-back). The whole table, or only the
    // records that moved or lie in Changed, when Characters and the layout were the image's
    // table before the bytes in Changed were replaced. The markers, which follow the pointer
    // too, are rebuilt by the ShowCharacter each of those paths ends with; a refused edit
    // leaves them where they stood.
    void TakeTableFromImage();
    void TakeTableFromImage(TByteRange Changed);
    // A drag changed character N in the table only.
    void MarkUnwritten(int N);
    void ReadTableAfterStep();
    // Ends a drag: snapshot, write-back, redraw; false when the write-back was refused.
    bool EndDrag();
    template <typename TOp>
    bool Transform(bool OnX);
    // Moves every vertex to Place(vertex) as the entry Label, or refuses naming the first vertex
    // that would leave the coordinate range.
    bool PlaceEveryVertex(std::string Label, const std::function<TVertexPlace(TShortPoint)>& Place);
    bool EdgeExists(int Polygon, int Edge) const;
    void PickPolygon(int X, int Y);
    TPoint32 VertexOfMarker(int Marker) const;
    void BuildMarkerMenu(int Vertex);
    void PrepareEdgeMenu(const TPolygon& Polygon, int Edge);

    TSessionView& FView;
    TBitStream FRom;
    TTrackedCharacters FCharacters;
    int FCurrentCharacter = 0;
    bool FHasCopierHeader = false;
    bool FHasImage = false;
    std::string FRomFileName;
    std::vector<uint8_t> FSavedRegion;
    // CharacterRegion as the checked edit leaves it, until WriteBack puts it into the image.
    std::vector<uint8_t> FPendingRegion;
    bool FRegionPending = false;
    // Where the records of Characters lie, kept with them (drags change neither).
    TTableLayout FLayout;
    // The layout before the checked edit, whose current record WriteBack encodes on its own.
    TTableLayout FEditLayout;
    int FEditedRecord = -1;
    // The character whose record in the table differs from the image (a drag in progress), or
    // NoneUnwritten, or SeveralUnwritten; otherwise the image holds the table exactly.
    static constexpr int NoneUnwritten = -1;
    static constexpr int SeveralUnwritten = -2;
    int FUnwritten = NoneUnwritten;
    bool FRewriteWholeTable = false;
    int FStaleLayouts = 0;
    std::vector<TPoint32> FMarkers;
    std::vector<TMarkerMenuItem> FMarkerMenu;
    TEdgeMenuState FEdgeMenu;
    TPoint32 FLastCoordinates;
    bool FReleaseRefused = false;  // the last release's write-back was refused
    THistoryLabels FHistory;
    std::string FNextEntry;  // the command whose snapshot comes next
    mutable TViewPictures FPictures;
};
