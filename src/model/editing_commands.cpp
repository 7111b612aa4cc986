/*
 * Keeps one table in which a command's captions, keys, history label, script name, arguments and
 * actions share a row. A script command is found by name, and its document action gets a list of
 * numbers in the order of the row's arguments; a view action takes its target from the last press
 * instead. The small functions ahead of the table fit the methods of the document and the view to
 * those two signatures. Edits in turn fetch their history label by id, and the label functions add
 * the values used.
 */
#include "model/editing_commands.h"

#include <array>
#include <cstdint>

#include "model/character_document.h"
#include "model/polygon_tables.h"
#include "model/view_interaction.h"

namespace {
// The low bound lies above the high one, a range no number can meet. DX and DY carry it in place
// of real limits, since Wrapped reduces whatever offset is given.
constexpr int AnyLow = 1, AnyHigh = 0;
// The ranges of POLYGON, EDGE and VERTEX are wider than a figure's arrays. Whether the index
// exists is tested by the document when the command runs, against the character then current.
const TScriptArgument Polygon{"POLYGON", 0, 255, TArgumentNames::Polygon};
const TScriptArgument Edge{"EDGE", 0, 255, TArgumentNames::Edge};
const TScriptArgument Vertex{"VERTEX", 0, 255, TArgumentNames::Vertex};
const TScriptArgument PixelX{"X", 0, 255};
const TScriptArgument PixelY{"Y", 0, 255};
const TScriptArgument DX{"DX", AnyLow, AnyHigh};
const TScriptArgument DY{"DY", AnyLow, AnyHigh};

using TArgs = std::vector<int>;

// A command that takes no number and says whether it was applied.
template <bool (TCharacterDocument::*Edit)()>
bool Plain(TCharacterDocument& D, const TArgs&) {
    // The method is a template argument, so each use in the table is an ordinary function with the
    // shared signature and holds no state.
    return (D.*Edit)();
}

// A command that takes no number and always runs (a step through the characters or the history).
template <void (TCharacterDocument::*Step)()>
bool Always(TCharacterDocument& D, const TArgs&) {
    (D.*Step)();
    // The step reports nothing back, so the command counts as applied even if there was nothing to
    // step to.
    return true;
}

// A drag's offset as the pointer would give it; only its value modulo 256 reaches the
// coordinates, and keeping it small keeps the marker arithmetic far from overflow.
int Wrapped(int Offset) {
    // Gives -128 to 127: 200 becomes -56, 256 becomes 0 and -130 becomes 126. Going through
    // unsigned keeps the masking well defined for negative offsets.
    return static_cast<int8_t>(static_cast<uint8_t>(static_cast<unsigned>(Offset) & 0xFF));
}

// Like the functions below, this indexes the list without checking its length, so the caller must
// pass as many numbers as the row lists arguments.
bool RunCharacter(TCharacterDocument& D, const TArgs& A) {
    D.SetCurrentCharacter(A[0]);
    return true;
}
bool RunAddPoint(TCharacterDocument& D, const TArgs& A) {
    return D.AddPoint(A[0], A[1], A[2], A[3]);
}
bool RunAddPolygon(TCharacterDocument& D, const TArgs& A) {
    return D.AddPolygon(A[0], A[1]);
}
bool RunDeletePoint(TCharacterDocument& D, const TArgs& A) {
    return D.DeletePoint(A[0]);
}
// The vertex comes first here, while the other commands that name a polygon take the polygon
// first.
bool RunDetach(TCharacterDocument& D, const TArgs& A) {
    return D.Detach(A[0], A[1]);
}
bool RunSetVolume(TCharacterDocument& D, const TArgs& A) {
    return D.SetVolumeFlag(A[0], A[1], A[2]);
}
// The row's limit of 0 to 7 matters: the edit ORs the colour into the parameter byte without
// masking it, so 8 or more would reach bits outside the colour field.
bool RunSetColor(TCharacterDocument& D, const TArgs& A) {
    return D.SetVolumeColor(A[0], A[1], A[2]);
}
bool RunMoveVertex(TCharacterDocument& D, const TArgs& A) {
    return D.MoveVertex(A[0], Wrapped(A[1]), Wrapped(A[2]));
}
bool RunMoveEdge(TCharacterDocument& D, const TArgs& A) {
    return D.MoveEdge(A[0], A[1], Wrapped(A[2]), Wrapped(A[3]));
}
bool RunRotate(TCharacterDocument& D, const TArgs& A) {
    return D.Rotate(A[0]);
}
// One vertex landing outside the coordinate range refuses the whole scaling; no vertex is moved
// then.
bool RunScale(TCharacterDocument& D, const TArgs& A) {
    return D.Scale(A[0], A[1]);
}

// The view's menus act on what the last press selected.
bool ViewAddPoint(TViewInteraction& V, const TArgs&) {
    return V.AddPointAtPress();
}
bool ViewAddPolygon(TViewInteraction& V, const TArgs&) {
    return V.AddPolygonAtPress();
}
bool ViewDeletePoint(TViewInteraction& V, const TArgs&) {
    return V.DeleteSelectedVertex();
}
bool ViewDetach(TViewInteraction& V, const TArgs& A) {  // A: the polygon
    return V.DetachSelectedVertex(A[0]);
}
bool ViewVolume3D(TViewInteraction& V, const TArgs&) {
    return V.ToggleVolume();
}
bool ViewVolumeColor(TViewInteraction& V, const TArgs& A) {  // A: the item, 1 to 5
    return V.ToggleVolumeColor(A[0]);
}
}  // namespace

// Built on the first call and constant afterwards, so references and pointers to its rows stay
// valid while the program runs. A row's argument list must match the indexes its function reads:
// add-point lists four, and RunAddPoint reads A[0] to A[3]. Volume3D and VolumeColor act only from
// the view and have no script name; scripts use SetVolume and SetColor, which take the edge and
// the value as numbers.
const std::vector<TEditingCommand>& EditingCommands() {
    using enum TCommandId;
    // One command a row reads best as the table it is.
    // clang-format off
    static const std::vector<TEditingCommand> commands = {
        // Id, action, caption, keys, tooltip, icon, what it does, history label, script name,
        // its arguments and help, what it does on the document, what it does from the view
        {Open, "actOpenFile", "Open ROM File...", {"Ctrl+O"}, "Open ROM File...", "open_folder",
         "Open a ROM file", "", "", {}},
        {Save, "actSaveFile", "Save ROM File", {"Ctrl+S"}, "Save ROM File", "floppy",
         "Save the ROM file", "", "", {}},
        {SaveAs, "actSaveFileAs", "Save ROM File As...", {"Ctrl+Alt+S"}, "Save ROM File As...",
         "floppy_pen", "Save the ROM file under another name", "", "", {}},
        {Undo, "actUndo", "Undo", {"Ctrl+U", "Ctrl+Z"}, "Undo", "undo", "Undo", "", "undo", {}, "Undo the last entry",
         Always<&TCharacterDocument::Undo>},
        {Redo, "actRedo", "Redo", {"Ctrl+R", "Ctrl+Shift+Z"}, "Redo", "redo", "Redo", "", "redo",
         {}, "Redo the entry undone last", Always<&TCharacterDocument::Redo>},
        {FlipX, "actMirrorByX", "Flip By X", {"Ctrl+X"}, "Flip By X", "double_arrow_horizontal",
         "Flip By X", "Flip By X", "flip-x", {}, "Flip By X", Plain<&TCharacterDocument::FlipX>},
        {FlipY, "actMirrorByY", "Flip By Y", {"Ctrl+Y"}, "Flip By Y", "double_arrow_vertical",
         "Flip By Y", "Flip By Y", "flip-y", {}, "Flip By Y", Plain<&TCharacterDocument::FlipY>},
        {ShiftUp, "actShiftUp", "Shift Up", {"Shift+Up"}, "Shift Up", "arrow_up", "Shift Up",
         "Shift Up", "shift-up", {}, "Shift Up by one", Plain<&TCharacterDocument::ShiftUp>},
        {ShiftDown, "actShiftDown", "Shift Down", {"Shift+Down"}, "Shift Down", "arrow_down",
         "Shift Down", "Shift Down", "shift-down", {}, "Shift Down by one", Plain<&TCharacterDocument::ShiftDown>},
        {ShiftLeft, "actShiftLeft", "Shift Left", {"Shift+Left"}, "Shift Left", "arrow_left",
         "Shift Left", "Shift Left", "shift-left", {}, "Shift Left by one", Plain<&TCharacterDocument::ShiftLeft>},
        {ShiftRight, "actShiftRight", "Shift Right", {"Shift+Right"}, "Shift Right",
         "arrow_right", "Shift Right", "Shift Right", "shift-right", {}, "Shift Right by one", Plain<&TCharacterDocument::ShiftRight>},
        {Next, "actNextCharacter", "Next", {"PgDown"}, "", "", "Show the next character", "", "next", {}, "Go to the next character", Always<&TCharacterDocument::Next>},
        {Previous, "actPreviousCharacter", "Previous", {"PgUp"}, "", "", "Show the previous character", "",
         "previous", {}, "Go to the previous character", Always<&TCharacterDocument::Previous>},
        {Character, "", "", {}, "", "", "", "", "character", {{"N", 0, 25}}, "Go to character N (0 to 25)", RunCharacter},
        {AddPoint, "", "Add New Point", {}, "", "", "", "Add New Point", "add-point",
         {Polygon, Edge, PixelX, PixelY}, "Add New Point on EDGE of POLYGON, at view pixel X, Y",
         RunAddPoint, ViewAddPoint},
        {AddPolygon, "", "Add New Polygon", {}, "", "", "", "Add New Polygon", "add-polygon",
         {PixelX, PixelY}, "Add New Polygon at view pixel X, Y", RunAddPolygon, ViewAddPolygon},
        {DeletePoint, "", "Delete Point", {}, "", "", "", "Delete Point", "delete-point",
         {Vertex}, "Delete Point VERTEX", RunDeletePoint, ViewDeletePoint},
        {Detach, "", "Deattach", {}, "", "", "", "Deattach", "detach", {Vertex, Polygon},
         "Deattach VERTEX from POLYGON", RunDetach, ViewDetach},
        {Volume3D, "", "3D Volume Yes", {}, "", "", "", "3D Volume Yes", "", {}, "", nullptr, ViewVolume3D},
        {VolumeColor, "", "Volume Color", {}, "", "", "", "Volume Color", "", {}, "", nullptr, ViewVolumeColor},
        {SetVolume, "", "", {}, "", "", "", "3D Volume Yes", "set-volume",
         {Polygon, Edge, {"FLAG", 0, 3}}, "Set the 3D volume flag of EDGE of POLYGON (0 to 3)", RunSetVolume},
        {SetColor, "", "", {}, "", "", "", "Volume Color", "set-color",
         {Polygon, Edge, {"COLOUR", 0, 7}}, "Set the volume colour of EDGE of POLYGON (0 to 7)", RunSetColor},
        {MoveVertex, "", "", {}, "", "", "", "Move Vertex", "move-vertex", {Vertex, DX, DY},
         "Move VERTEX by DX, DY", RunMoveVertex},
        {MoveEdge, "", "", {}, "", "", "", "Move Edge", "move-edge", {Polygon, Edge, DX, DY},
         "Move EDGE of POLYGON by DX, DY", RunMoveEdge},
        {Rotate, "", "Rotate...", {}, "", "", "", "Rotate", "rotate", {{"DEGREES", -359, 359}},
         "Rotate about the origin by DEGREES (-359 to 359), clockwise", RunRotate},
        {Scale, "", "Scale...", {}, "", "", "", "Scale", "scale",
         {{"PX", 1, 1000}, {"PY", 1, 1000}},
         "Scale from the origin by PX and PY percent (1 to 1000)", RunScale},
        {CopyCharacter, "", "Copy Character", {"Ctrl+Shift+C"}, "", "",
         "Copy the character shown", "", "", {}},
        {PasteCharacter, "", "Paste Character", {"Ctrl+Shift+V"}, "", "",
         "Replace the character shown with the copied one", "Paste Character", "", {}},
    };
    // clang-format on
    return commands;
}

const TEditingCommand& CommandOf(TCommandId Id) {
    // Every edit names its history entry through this: rows found once, not searched each time.
    static const auto rows = [] {
        // PasteCharacter is the last id.
        std::array<const TEditingCommand*, static_cast<size_t>(TCommandId::PasteCharacter) + 1>
            byId{};
        // The id is used as an index without a bounds check, so an id added after PasteCharacter
        // also needs the array size above changed. If two rows shared an id, the later one would
        // be kept.
        for (const TEditingCommand& command : EditingCommands())
            byId[static_cast<size_t>(command.Id)] = &command;
        return byId;
    }();
    const auto i = static_cast<size_t>(Id);
    if (i < rows.size() && rows[i])
        return *rows[i];
    return EditingCommands().front();  // every id has its row; never reached
}

std::string ToolTipOf(const TEditingCommand& Command) {
    std::string text = Command.ToolTipText;
    // Only the first key is shown: Undo gives "Undo (Ctrl+U)" although Ctrl+Z is bound too.
    if (!Command.Keys.empty())
        text += std::string(" (") + Command.Keys.front() + ")";
    return text;
}

std::string DetachLabel(int Polygon) {
    // The name comes from the polygon's index alone, so no character is needed to build the label.
    return std::string(CommandOf(TCommandId::Detach).HistoryLabel) + " " + PolygonName(Polygon);
}

std::string VolumeColorLabel(int Colour) {
    return std::string(CommandOf(TCommandId::VolumeColor).HistoryLabel) + " " +
           std::to_string(Colour);
}

std::string VolumeFlagLabel(int Flag) {
    // Flags 1, 2 and 3 share one label; only 0 reads as "No".
    return Flag != 0 ? CommandOf(TCommandId::SetVolume).HistoryLabel : "3D Volume No";
}

std::string RotateLabel(int Degrees) {
    // The sign is kept, so -90 and 270 get different labels.
    return std::string(CommandOf(TCommandId::Rotate).HistoryLabel) + " " + std::to_string(Degrees) +
           "\xC2\xB0";  // the degree sign in UTF-8
}

std::string ScaleLabel(int PercentX, int PercentY) {
    return std::string(CommandOf(TCommandId::Scale).HistoryLabel) + " " + std::to_string(PercentX) +
           "% x " + std::to_string(PercentY) + "%";
}

const TEditingCommand* ScriptCommandNamed(const std::string& Name) {
    // The match is exact, including case. Rows with an empty script name are passed over, so an
    // empty Name finds nothing instead of the first such row.
    for (const TEditingCommand& command : EditingCommands())
        if (*command.ScriptName && Name == command.ScriptName)
            return &command;
    return nullptr;
}
