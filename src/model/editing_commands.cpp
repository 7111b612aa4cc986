#include "model/editing_commands.h"

#include <array>

#include "model/polygon_tables.h"

namespace {
constexpr int AnyLow = 1, AnyHigh = 0;
const TScriptArgument Polygon{"POLYGON", 0, 255};
const TScriptArgument Edge{"EDGE", 0, 255};
const TScriptArgument Vertex{"VERTEX", 0, 255};
const TScriptArgument PixelX{"X", 0, 255};
const TScriptArgument PixelY{"Y", 0, 255};
const TScriptArgument DX{"DX", AnyLow, AnyHigh};
const TScriptArgument DY{"DY", AnyLow, AnyHigh};
}  // namespace

const std::vector<TEditingCommand>& EditingCommands() {
    using enum TCommandId;
    // One command a row reads best as the table it is.
    // clang-format off
    static const std::vector<TEditingCommand> commands = {
        // Id, action, caption, keys, tooltip, icon, what it does, history label, script name
        {Open, "actOpenFile", "Open ROM File...", {"Ctrl+O"}, "Open ROM File...", "open_folder",
         "Open a ROM file", "", "", {}},
        {Save, "actSaveFile", "Save ROM File", {"Ctrl+S"}, "Save ROM File", "floppy",
         "Save the ROM file", "", "", {}},
        {SaveAs, "actSaveFileAs", "Save ROM File As...", {"Ctrl+Alt+S"}, "Save ROM File As...",
         "floppy_pen", "Save the ROM file under another name", "", "", {}},
        {Undo, "actUndo", "Undo", {"Ctrl+U", "Ctrl+Z"}, "Undo", "undo", "Undo", "", "undo", {}, "Undo the last entry"},
        {Redo, "actRedo", "Redo", {"Ctrl+R", "Ctrl+Shift+Z"}, "Redo", "redo", "Redo", "", "redo",
         {}, "Redo the entry undone last"},
        {FlipX, "actMirrorByX", "Flip By X", {"Ctrl+X"}, "Flip By X", "double_arrow_horizontal",
         "Flip By X", "Flip By X", "flip-x", {}, "Flip By X"},
        {FlipY, "actMirrorByY", "Flip By Y", {"Ctrl+Y"}, "Flip By Y", "double_arrow_vertical",
         "Flip By Y", "Flip By Y", "flip-y", {}, "Flip By Y"},
        {ShiftUp, "actShiftUp", "Shift Up", {"Shift+Up"}, "Shift Up", "arrow_up", "Shift Up",
         "Shift Up", "shift-up", {}, "Shift Up by one"},
        {ShiftDown, "actShiftDown", "Shift Down", {"Shift+Down"}, "Shift Down", "arrow_down",
         "Shift Down", "Shift Down", "shift-down", {}, "Shift Down by one"},
        {ShiftLeft, "actShiftLeft", "Shift Left", {"Shift+Left"}, "Shift Left", "arrow_left",
         "Shift Left", "Shift Left", "shift-left", {}, "Shift Left by one"},
        {ShiftRight, "actShiftRight", "Shift Right", {"Shift+Right"}, "Shift Right",
         "arrow_right", "Shift Right", "Shift Right", "shift-right", {}, "Shift Right by one"},
        {Next, "actNextCharacter", "Next", {"PgDown"}, "", "", "Show the next character", "", "next", {}, "Go to the next character"},
        {Previous, "actPreviousCharacter", "Previous", {"PgUp"}, "", "", "Show the previous character", "",
         "previous", {}, "Go to the previous character"},
        {Character, "", "", {}, "", "", "", "", "character", {{"N", 0, 25}}, "Go to character N (0 to 25)"},
        {AddPoint, "", "Add New Point", {}, "", "", "", "Add New Point", "add-point",
         {Polygon, Edge, PixelX, PixelY}, "Add New Point on EDGE of POLYGON, at view pixel X, Y"},
        {AddPolygon, "", "Add New Polygon", {}, "", "", "", "Add New Polygon", "add-polygon",
         {PixelX, PixelY}, "Add New Polygon at view pixel X, Y"},
        {DeletePoint, "", "Delete Point", {}, "", "", "", "Delete Point", "delete-point",
         {Vertex}, "Delete Point VERTEX"},
        {Detach, "", "Deattach", {}, "", "", "", "Deattach", "detach", {Vertex, Polygon},
         "Deattach VERTEX from POLYGON"},
        {Volume3D, "", "3D Volume Yes", {}, "", "", "", "3D Volume Yes", "", {}},
        {VolumeColor, "", "Volume Color", {}, "", "", "", "Volume Color", "", {}},
        {SetVolume, "", "", {}, "", "", "", "3D Volume Yes", "set-volume",
         {Polygon, Edge, {"FLAG", 0, 3}}, "Set the 3D volume flag of EDGE of POLYGON (0 to 3)"},
        {SetColor, "", "", {}, "", "", "", "Volume Color", "set-color",
         {Polygon, Edge, {"COLOUR", 0, 7}}, "Set the volume colour of EDGE of POLYGON (0 to 7)"},
        {MoveVertex, "", "", {}, "", "", "", "Move Vertex", "move-vertex", {Vertex, DX, DY},
         "Move VERTEX by DX, DY"},
        {MoveEdge, "", "", {}, "", "", "", "Move Edge", "move-edge", {Polygon, Edge, DX, DY},
         "Move EDGE of POLYGON by DX, DY"},
        {Rotate, "", "Rotate...", {}, "", "", "", "Rotate", "rotate", {{"DEGREES", -359, 359}},
         "Rotate about the origin by DEGREES (-359 to 359), clockwise"},
        {Scale, "", "Scale...", {}, "", "", "", "Scale", "scale",
         {{"PX", 1, 1000}, {"PY", 1, 1000}},
         "Scale from the origin by PX and PY percent (1 to 1000)"},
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
    if (!Command.Keys.empty())
        text += std::string(" (") + Command.Keys.front() + ")";
    return text;
}

std::string DetachLabel(int Polygon) {
    return std::string(CommandOf(TCommandId::Detach).HistoryLabel) + " " + PolygonName(Polygon);
}

std::string VolumeColorLabel(int Colour) {
    return std::string(CommandOf(TCommandId::VolumeColor).HistoryLabel) + " " +
           std::to_string(Colour);
}

std::string VolumeFlagLabel(int Flag) {
    return Flag != 0 ? CommandOf(TCommandId::SetVolume).HistoryLabel : "3D Volume No";
}

std::string RotateLabel(int Degrees) {
    return std::string(CommandOf(TCommandId::Rotate).HistoryLabel) + " " + std::to_string(Degrees) +
           "\xC2\xB0";  // the degree sign in UTF-8
}

std::string ScaleLabel(int PercentX, int PercentY) {
    return std::string(CommandOf(TCommandId::Scale).HistoryLabel) + " " + std::to_string(PercentX) +
           "% x " + std::to_string(PercentY) + "%";
}

const TEditingCommand* ScriptCommandNamed(const std::string& Name) {
    for (const TEditingCommand& command : EditingCommands())
        if (*command.ScriptName && Name == command.ScriptName)
            return &command;
    return nullptr;
}
