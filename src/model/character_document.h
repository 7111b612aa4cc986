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
#include "rom/bitstream.h"

class TSessionView;

// Who follows the current character's vertices on the view (the interaction's markers).
class TVertexFollower {
public:
    virtual ~TVertexFollower() = default;
    // The current character is shown anew: one marker per vertex, at the vertex.
    virtual void CharacterShown(const TCharacter& Current) = 0;
    // An edit placed every vertex anew; the markers follow on the axes named.
    virtual void VerticesPlaced(const TCharacter& Current, bool X, bool Y) = 0;
    // An edit moved vertices Vertices by DX, DY as a drag of their markers would.
    virtual void VerticesMoved(const std::vector<int>& Vertices, int DX, int DY) = 0;
};

// The character table being edited: the image with its history, the table read from it, the
// current character, and every edit and history step. Whoever shows it is told through
// TSessionView; the pointer, drags, markers and menus are the interaction's (view_interaction.h).
//
// Every edit changes the table, relocates the records behind the current one by the change of
// its length, and encodes and checks the whole table before it takes a snapshot of
// CharacterRegion and writes the table back. An edit whose write-back would change a byte
// outside CharacterRegion or leave the image not reading back as the table is refused with a
// message and changes nothing. Every history step reads the whole table again.
class TCharacterDocument {
public:
    explicit TCharacterDocument(TSessionView& View);
    TCharacterDocument(const TCharacterDocument&) = delete;
    TCharacterDocument& operator=(const TCharacterDocument&) = delete;

    TSessionView& View() const { return FView; }
    void SetFollower(TVertexFollower* Follower) { FFollower = Follower; }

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
    void Next();
    void Previous();
    void SetCurrentCharacter(int N);  // 0 to 25
    void Undo();
    void Redo();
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

    // --- Edits; each returns false when it was refused (a message was shown) -------------
    // Before an image is open, and where an index names no polygon, edge or vertex of the
    // current character, an edit does nothing and returns true. The two refusals of
    // DeletePoint and Detach that the history keeps (too few vertices, a polygon of three
    // corners) still return false.
    bool FlipX();
    bool FlipY();
    bool ShiftUp();
    bool ShiftDown();
    bool ShiftLeft();
    bool ShiftRight();
    // Splits edge Edge of Polygon with a new vertex at view pixels X, Y.
    bool AddPoint(int Polygon, int Edge, int X, int Y);
    bool AddPolygon(int X, int Y);
    bool DeletePoint(int Vertex);
    bool Detach(int Vertex, int Polygon);  // removes the vertex's corners from Polygon
    // The 3D volume flag 0 to 3 of an edge, labelled "3D Volume Yes", or "3D Volume No" for 0;
    // Label, when given, names the entry instead.
    bool SetVolumeFlag(int Polygon, int Edge, int Flag, std::string Label = {});
    // The volume colour 0 to 7 of an edge; none leaves the edge as it is (an entry still).
    // Label, when given, names the entry instead of "Volume Color <Colour>".
    bool SetVolumeColor(int Polygon, int Edge, int Colour, std::string Label = {});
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
    // A vertex, or both ends of an edge, moved by DX, DY (coordinates wrap, as a drag leaves
    // them): the entries "Move Vertex" and "Move Edge".
    bool MoveVertex(int Vertex, int DX, int DY);
    bool MoveEdge(int Polygon, int Edge, int DX, int DY);

    // --- Drags: the interaction changes the current character in the table only ----------
    // The current character, for a drag in progress; the image follows at EndDrag.
    TCharacter& DraggedCharacter() { return C(); }
    void DrawCurrent() { DrawCharacter(FCurrentCharacter); }
    // Ends a drag as the history entry Command: snapshot, write-back, redraw; false when the
    // write-back was refused (the table is read back from the image).
    bool EndDrag(TCommandId Command);

    // --- State -----------------------------------------------------------------------------
    TBitStream& Rom() { return FRom; }
    const TBitStream& Rom() const { return FRom; }
    const TCharacters& Characters() const { return FCharacters; }
    const TCharacter& Current() const {
        return FCharacters[static_cast<size_t>(FCurrentCharacter)];
    }
    int CurrentCharacter() const { return FCurrentCharacter; }
    bool HasCopierHeader() const { return FHasCopierHeader; }
    const std::string& RomFileName() const { return FRomFileName; }
    bool EdgeExists(int Polygon, int Edge) const;

private:
    // How an edit ends: the order of write-back and re-show (markers rebuilt) or redraw.
    enum class TFinish { WriteThenShow, ShowThenWrite, WriteThenDraw, DrawThenWrite };

    // For a change to the current character.
    TCharacter& C() { return FCharacters[static_cast<size_t>(FCurrentCharacter)]; }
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
    // change of its length, copies it to the records sharing its address, and encodes and checks
    // the whole table. A refused write-back restores the table and shows why (false).
    // Otherwise: snapshot, OnCommit, Notice (a message the command still ends with), then
    // Finish, whose write-back puts the encoded region into the image in one copy.
    bool RunEditOnWholeTable(const std::function<void(TCharacter&)>& Change, TFinish Finish,
                             const std::function<void()>& OnCommit = {},
                             const char* Notice = nullptr);
    void FinishEdit(TFinish Finish, const std::function<void()>& OnCommit, const char* Notice);
    // The one way the table is taken from the image (open, undo, redo, a history jump, a
    // restore, a refused drag): all 26 records read again. The markers, which follow the
    // pointer too, are rebuilt by the ShowCharacter each of those paths ends with.
    void TakeTableFromImage();
    template <typename TOp>
    bool Transform(bool OnX);
    // Moves every vertex to Place(vertex) as the entry Label, or refuses naming the first vertex
    // that would leave the coordinate range.
    bool PlaceEveryVertex(std::string Label, const std::function<TVertexPlace(TShortPoint)>& Place);

    TSessionView& FView;
    TVertexFollower* FFollower = nullptr;
    TBitStream FRom;
    TCharacters FCharacters{};
    int FCurrentCharacter = 0;
    bool FHasCopierHeader = false;
    bool FHasImage = false;
    std::string FRomFileName;
    std::vector<uint8_t> FSavedRegion;
    // CharacterRegion as the checked edit leaves it, until WriteBack puts it into the image.
    std::vector<uint8_t> FPendingRegion;
    THistoryLabels FHistory;
    std::string FNextEntry;  // the command whose snapshot comes next
};
