#pragma once

#include <string>
#include <vector>

class TCharacterDocument;
class TViewInteraction;

// Every command of the editor with all its names, written once: the window's caption, keys,
// tooltip and icon, the "Keyboard Shortcuts" table's text, the history's label, the name
// `polychar edit` scripts call it by, and what it does on the core: the window, the script
// runner and the view's menus all run a command through its row. Keys are portable descriptions
// ("Shift+Up", "Ctrl+Alt+S", "PgDown") that the window turns into its toolkit's key sequences.

enum class TCommandId {
    Open,
    Save,
    SaveAs,
    Undo,
    Redo,
    FlipX,
    FlipY,
    ShiftUp,
    ShiftDown,
    ShiftLeft,
    ShiftRight,
    Next,
    Previous,
    Character,
    AddPoint,
    AddPolygon,
    DeletePoint,
    Detach,
    Volume3D,     // the edge menu's checkable "3D Volume Yes"
    VolumeColor,  // the edge menu's "Volume Color 0" to "Volume Color 4"
    SetVolume,    // a script's 3D volume flag 0 to 3 on a named edge
    SetColor,     // a script's volume colour 0 to 7 on a named edge
    MoveVertex,
    MoveEdge,
    Rotate,          // every vertex turned about the origin by whole degrees
    Scale,           // every vertex scaled from the origin by a percentage on each axis
    CopyCharacter,   // the character shown onto the clipboard
    PasteCharacter,  // the clipboard's character into the one shown
};

// What a script's number names in the current character; a script naming nothing is refused
// before the command runs.
enum class TArgumentNames { Number, Polygon, Edge, Vertex };

// One number a script command takes, with the range the parser checks before the character is
// known (Low > High: any int). An Edge is always of the Polygon given before it.
struct TScriptArgument {
    const char* Name;
    int Low;
    int High;
    TArgumentNames Names = TArgumentNames::Number;
};

// What a command does on the core, given the numbers its script line gives (checked against
// the ranges and the current character); true when it was applied.
using TDocumentInvoker = bool (*)(TCharacterDocument&, const std::vector<int>&);
// What a command of the view's menus does with the view's selection; Args holds the menu item's
// number for those that have several items.
using TViewInvoker = bool (*)(TViewInteraction&, const std::vector<int>&);

struct TEditingCommand {
    TCommandId Id;
    const char* ActionName;         // the window's shortcut action ("actShiftUp"); "" for none
    const char* Caption;            // as the window's button or menu item names it
    std::vector<const char*> Keys;  // the first is the one the tooltip names
    const char* ToolTipText;        // the tool button's tooltip before its key; "" for none
    const char* Icon;               // the tool button's icon; "" for none
    const char* Describes;          // what the "Keyboard Shortcuts" table says it does
    const char* HistoryLabel;       // "" for a command that makes no history entry
    const char* ScriptName;         // "" for a command no script calls
    std::vector<TScriptArgument> ScriptArguments;
    const char* ScriptHelp = "";       // what `polychar help edit` says the script command does
    TDocumentInvoker Run = nullptr;    // null for the commands only a window can run
    TViewInvoker RunOnView = nullptr;  // for the commands of the view's menus
};

// Every command, in the order the tool bar and then the rest of the window offer them.
const std::vector<TEditingCommand>& EditingCommands();
const TEditingCommand& CommandOf(TCommandId Id);

// "Flip By X (Ctrl+X)": the tooltip with the command's first key.
std::string ToolTipOf(const TEditingCommand& Command);

// The history's labels of the commands that name a polygon or a colour: "Deattach Red Polygon",
// "Volume Color 2"; "3D Volume Yes" for a flag that sets the 3D volume, "3D Volume No" for 0.
std::string DetachLabel(int Polygon);
std::string VolumeColorLabel(int Colour);
std::string VolumeFlagLabel(int Flag);
// "Rotate 30°", "Scale 150% x 150%".
std::string RotateLabel(int Degrees);
std::string ScaleLabel(int PercentX, int PercentY);

// The command a script line names, or nullptr.
const TEditingCommand* ScriptCommandNamed(const std::string& Name);
