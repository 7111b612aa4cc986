#pragma once

// Every operation a user or a script can do to an editing session, as one table that the
// random session tests, the fuzz session driver and the benchmarks draw from: a new command
// joins them all by joining the table.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/editing_commands.h"
#include "model/view_interaction.h"
#include "random_source.h"

// What an operation does to the session, for the counts and checks the drivers keep.
enum class TOperationKind {
    Browse,   // pages, selection and menu state: the image stays as it is
    Edit,     // an edit command, a press with its menu's command, a drag
    History,  // Undo, Redo, a jump in the history, a Restore of an earlier state
    File,     // Open of another image, Save
};

class TSessionDriver;

struct TSessionOperation {
    const char* Name;
    TOperationKind Kind;
    // How often the tests draw it against the others (the fuzz driver takes each alike).
    int Weight;
    // False when the session refused it (showed a message); true otherwise.
    bool (*Apply)(TSessionDriver& Driver);
    // The editing commands it runs, for the check that every command is among them.
    std::vector<TCommandId> Commands = {};
};

const std::vector<TSessionOperation>& SessionOperations();
const TSessionOperation& OperationNamed(const std::string& Name);

// Runs random operations on one session and keeps what they need between steps.
class TSessionDriver {
public:
    TSessionDriver(TViewInteraction& Interaction, TRandomSource& Random)
        : Interaction(Interaction), Document(Interaction.Document()), Random(&Random) {}

    // Draws an operation by the table's weights.
    const TSessionOperation& PickOperation();
    // Applies Operation, then remembers the state it left for a later Restore.
    bool Apply(const TSessionOperation& Operation);
    bool Step() { return Apply(PickOperation()); }

    bool Dragging() const;
    // A number from Low to High from the random source.
    int Pick(int Low, int High) { return Random->Pick(Low, High); }
    bool Chance(int OneIn) { return Random->Chance(OneIn); }

    TViewInteraction& Interaction;
    TCharacterDocument& Document;
    TRandomSource* Random;
    // The images Open offers (as they are, or damaged so that they are refused), and the one
    // the session last accepted, with the name it was opened under.
    std::vector<std::vector<uint8_t>> Images;
    std::vector<uint8_t> Opened;
    // The image the last Open offered, accepted or not.
    std::vector<uint8_t> Offered;
    // The character region as last opened or saved.
    std::vector<uint8_t> SavedRegion;
    // Regions of states the image has been in since it was opened, for Restore.
    std::vector<std::vector<uint8_t>> Regions;
    size_t MaxRegions = SIZE_MAX;
    // The control the last press went to, where the moves go.
    TPressTarget PressTarget;
    // Paints the pixel of the core's layer under each press on the view a colour of the
    // script's choosing (a polygon's, white, or one of no polygon) instead of what is drawn.
    bool PaintUnderPointer = false;

    // Opens Image as a user would and starts over from it when it is accepted.
    bool Open(std::vector<uint8_t> Image, const std::string& FileName);
};

// A record as some image might hold it: up to 40 vertices, 12 polygons of 0 to 20 corners
// naming any byte; most fit the bank, some are too large for it.
TCharacter RandomFigure(TRandomSource& Random);
