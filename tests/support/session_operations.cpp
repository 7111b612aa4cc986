/*
 * Holds the weighted table of random session operations and the driver code that draws from it.
 * PickOperation chooses an entry by weight and Apply calls its function, which draws its own
 * arguments from the driver's random source and passes them to the document or the interaction.
 * The operations share state in the driver: Press records the target that Move follows, Images
 * feeds Open, and the Regions that Apply collects feed Restore. The sequence of draws decides the
 * whole run, so adding, removing or reordering a draw changes what a given random sequence does.
 */
#include "session_operations.h"

#include <algorithm>
#include <stdexcept>

#include "model/character_table.h"
#include "model/polygon_tables.h"
#include "model/rom_layout.h"
#include "rom/bitstream.h"

namespace {

using TDriver = TSessionDriver;

// Counts the points the character really holds, not its PointsCount byte, so an index below this
// result is valid for Points.
int Vertices(const TDriver& D) {
    return static_cast<int>(D.Document.Current().Points.size());
}
int Polygons(const TDriver& D) {
    return static_cast<int>(D.Document.Current().Polygons.size());
}

// A view position, inside its 256 x 256 pixels as the window delivers a press: mostly near a
// vertex of the character shown, where the lines and markers are; now and then anywhere.
TPoint32 Position(TDriver& D) {
    const TCharacter& c = D.Document.Current();
    // The empty check has to come first: without vertices the pick below would run from 0 to -1.
    if (c.Points.empty() || D.Chance(4))
        return {D.Pick(0, 255), D.Pick(0, 255)};
    // Coordinates lie around zero, so adding 128 moves -128..127 onto the view's 0..255. The clamp
    // keeps the offset inside: X = 127 with dx = 3 gives 258 and becomes 255.
    const TShortPoint v = c.Points[static_cast<size_t>(D.Pick(0, Vertices(D) - 1))];
    const int dx = D.Pick(-3, 3), dy = D.Pick(-3, 3);
    return {std::clamp(v.X + 128 + dx, 0, 255), std::clamp(v.Y + 128 + dy, 0, 255)};
}

// The two flags are drawn separately, so both, one or neither may be set. Press passes 2 and Move
// passes 4, which makes modifiers rarer on moves.
TModifiers Modifiers(TDriver& D, int OneIn) {
    const bool shift = D.Chance(OneIn);
    return {shift, D.Chance(OneIn)};
}

// A press as the window delivers it (on the view inside its 256 x 256 pixels, or on a marker
// inside its 6 x 6), then the command of the menu it opens, or the menu dismissed.
bool Press(TDriver& D) {
    TViewInteraction& s = D.Interaction;
    uint32_t colour = 0;
    // The colour is drawn only when painting is on, so switching PaintUnderPointer also shifts the
    // draws that follow. Kinds 0 to 9 take a polygon colour, 10 is white and 11 is any 32-bit
    // value, put together from two 16-bit halves because Pick works in int.
    if (D.PaintUnderPointer) {
        const int kind = D.Pick(0, 11);
        colour = kind < 10    ? PolygonColors[static_cast<size_t>(kind)]
                 : kind == 10 ? 0xFFFFFFFFu
                              : static_cast<uint32_t>(D.Pick(0, 0xFFFF)) << 16 |
                                    static_cast<uint32_t>(D.Pick(0, 0xFFFF));
    }
    const int markers = static_cast<int>(s.Markers().size());
    const bool onMarker = markers > 0 && D.Chance(3);
    const TPressTarget target =
        onMarker ? TPressTarget::OnMarker(D.Pick(0, markers - 1)) : TPressTarget::View();
    const auto button = static_cast<TMouseButton>(D.Pick(0, 2));
    const TModifiers mods = Modifiers(D, 2);
    // On a marker the position is relative to the marker itself, 0 to 5 each way; on the view it
    // is a view pixel.
    const TPoint32 at = onMarker ? TPoint32{D.Pick(0, 5), D.Pick(0, 5)} : Position(D);
    // The target, button, modifiers and position are drawn by now, so a press skipped during a
    // drag still uses up its draws. Returning before PressTarget is set keeps the moves going to
    // the control that holds the pointer.
    if (D.Dragging())
        return true;  // the pointer is captured until the release
    D.PressTarget = target;
    // Painting comes before MouseDown, so that the press already finds the chosen colour under the
    // pointer.
    if (D.PaintUnderPointer && !onMarker)
        s.PaintViewPixelForTest(at.X, at.Y, colour);
    const TPressResult r = s.MouseDown(target, button, mods, at.X, at.Y);
    if (r.Menu == TMenuKind::Marker && !s.MarkerMenu().empty()) {
        // The range goes one past the last item, and that extra value stands for dismissing the
        // menu: with three items, 0 to 2 choose one and 3 dismisses.
        const int item = D.Pick(0, static_cast<int>(s.MarkerMenu().size()));
        if (item == static_cast<int>(s.MarkerMenu().size()))
            return true;
        const TMarkerMenuItem& chosen = s.MarkerMenu()[static_cast<size_t>(item)];
        return chosen.IsDeletePoint() ? s.DeleteSelectedVertex()
                                      : s.DetachSelectedVertex(chosen.Polygon);
    }
    if (r.Menu == TMenuKind::Edge) {
        // Item 0 toggles the volume, 1 to 5 are passed on as colour numbers, 6 adds a point and 7
        // dismisses the menu.
        const int item = D.Pick(0, 7);
        return item == 0   ? s.ToggleVolume()
               : item == 6 ? s.AddPointAtPress()
               : item == 7 ? true
                           : s.ToggleVolumeColor(item);
    }
    // Chance is asked only when this menu opened, so other presses use no draw here. When it
    // fails, the menu counts as dismissed and the press as accepted.
    if (r.Menu == TMenuKind::EmptySpace && D.Chance(2))
        return s.AddPolygonAtPress();
    return true;
}

// A move to where the last press went, or over the view; a held marker gets offsets that
// reach past the view's edge.
bool Move(TDriver& D) {
    // Now and then the move goes to the view even though the last press was on a marker.
    const TPressTarget target = D.Chance(5) ? TPressTarget::View() : D.PressTarget;
    const TModifiers mods = Modifiers(D, 4);
    TPoint32 at;
    // Marker offsets are relative to the marker, so negative ones are ordinary. On the view, the
    // rare wide range reaches far outside the 0 to 255 that Position returns.
    if (target.IsMarker())
        at = {D.Pick(-40, 40), D.Pick(-40, 40)};
    else if (D.Chance(8))
        at = {D.Pick(-600, 600), D.Pick(-600, 600)};
    else
        at = Position(D);
    // Sent whether or not a button is held, so plain hovering is exercised as well as dragging.
    D.Interaction.MouseMove(target, mods, at.X, at.Y);
    return true;
}

// Garbage in the selection and the last press, as no press would leave them.
bool Select(TDriver& D) {
    TEditorState& e = D.Interaction.Editor;
    const int which = D.Pick(0, 4);
    // The narrow range yields negative numbers and small ones that may name something real; the
    // wide one yields mostly large indices.
    const int value = D.Chance(2) ? D.Pick(-128, 127) : D.Pick(0, 0xFFFF);
    if (which == 0)
        e.SelectedVertex = value;
    if (which == 1)
        e.SelectedPolygon = value;
    if (which == 2)
        e.SelectedEdge = value;
    // The mask keeps the press position within 0..255, so -1 becomes 255. Only the three selection
    // fields receive values outside any sensible range.
    if (which == 3)
        e.LastMouseX = value & 0xFF;
    if (which == 4)
        e.LastMouseY = value & 0xFF;
    return true;
}

// Any whole angle: quarter turns, the window's range and beyond.
bool Rotate(TDriver& D) {
    // The quarter turns run from -270 to 270 with 0 among them. The second Chance is drawn only
    // when the first fails.
    const int degrees = D.Chance(4)   ? 90 * D.Pick(-3, 3)
                        : D.Chance(8) ? D.Pick(-800, 800)
                                      : D.Pick(-359, 359);
    return D.Document.Rotate(degrees);
}

// Shrinking mostly, so that growing has room and not every scale is refused; now and then
// any percentage up to 1100, zero and negative ones (a mirror) included.
bool Scale(TDriver& D) {
    // The wide case picks each axis from -1100 to 1100, or uses the same percentage for both, so a
    // scale may mirror one axis alone.
    if (D.Chance(8)) {
        const int x = D.Pick(-1100, 1100);
        return D.Document.Scale(x, D.Chance(2) ? x : D.Pick(-1100, 1100));
    }
    // Only x gets the growing range of 100 to 1000. Unless y copies x it stays within 1 to 130, so
    // x = 400 with y = 80 stretches one way and shrinks the other.
    const int x = D.Chance(3) ? D.Pick(100, 1000) : D.Pick(1, 100);
    return D.Document.Scale(x, D.Chance(3) ? x : D.Pick(1, 130));
}

// Paste Character of a character of the table, of a made-up figure, or of a record made of
// random bytes as the reader reads one (any counts, corners naming anything).
bool Paste(TDriver& D) {
    // Kinds 2 and 3 both fall through to the table, so about half of the pastes are characters the
    // document already holds.
    const int kind = D.Pick(0, 3);
    TCharacter figure;
    if (kind == 0) {
        figure = RandomFigure(*D.Random);
    } else if (kind == 1) {
        // The length is even, from 0 to 510 bytes, and is drawn apart from the contents, so the
        // counts in the record need not fit the bytes that follow. The figure is pasted as
        // ReadCharacter leaves it.
        std::vector<uint8_t> bytes(static_cast<size_t>(D.Pick(0, 255) * 2));
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(D.Pick(0, 255));
        TBitStream record;
        record.Assign(bytes);
        figure.Address = 0;
        ReadCharacter(record, 0, figure);
    } else {
        figure = D.Document.Characters()[static_cast<size_t>(D.Pick(0, CharacterCount - 1))];
    }
    return D.Document.PasteCharacter(figure);
}

// A row of the History window, out of range ones included; the pointer is not held meanwhile.
bool Jump(TDriver& D) {
    // With 5 entries this draws -1 to 6. The pick is made before the drag check, so it is used up
    // even when the jump is skipped.
    const int position = D.Pick(-1, static_cast<int>(D.Document.History().Entries().size()) + 1);
    if (!D.Dragging())
        D.Document.GoToHistoryPosition(position);
    return true;
}

// "Restore" at the recovery prompt, with the region of an earlier state.
bool Restore(TDriver& D) {
    // With nothing recorded there is nothing to pick from; the operation does nothing and counts
    // as accepted.
    if (D.Regions.empty())
        return true;
    const auto& region = D.Regions[static_cast<size_t>(D.Pick(0, int(D.Regions.size()) - 1))];
    // The test for a drag comes first, so while the pointer is held nothing is restored and the
    // step still counts as accepted.
    return D.Dragging() || D.Document.RestoreRegion(region, "Restore Unsaved Changes");
}

// Open from the window: one of the driver's images, or one damaged so that it is refused (its
// version bytes gone, or cut short before the end of the character bank).
bool Open(TDriver& D) {
    if (D.Images.empty())
        return true;
    const int index = D.Pick(0, static_cast<int>(D.Images.size()) - 1);
    // A copy, so the damage below leaves the driver's own image whole for later opens.
    std::vector<uint8_t> image = D.Images[static_cast<size_t>(index)];
    // Only 1 and 2 damage the image; 0 and 3 offer it as it is, so about half of the opens use an
    // undamaged one.
    const int damage = D.Pick(0, 3);
    if (damage == 1) {
        // The byte is cleared at both places it can be, with and without a copier header, so no
        // check of the header is needed. The writes are not bounds checked: each image has to
        // reach past the larger offset.
        for (const bool header : {false, true})
            image[static_cast<size_t>(RomLayout::MapModeOffset + HeaderSize(header))] = 0;
    }
    // The longest cut is one byte short of the region's end in an image without a header.
    if (damage == 2)
        image.resize(static_cast<size_t>(D.Pick(0, CharacterRegionEnd(false) - 1)));
    if (D.Dragging())
        return true;
    return D.Open(std::move(image), "image" + std::to_string(index) + ".smc");
}

// Does nothing during a drag or without an image. The region is taken straight after MarkSaved, so
// SavedRegion belongs to the state that was marked as saved.
bool Save(TDriver& D) {
    if (!D.Dragging() && D.Document.HasImage()) {
        D.Document.MarkSaved("saved.smc");
        D.SavedRegion = D.Document.CurrentRegion();
    }
    return true;
}

using K = TOperationKind;
using C = TCommandId;

// Each function is a plain function pointer, so a lambda here must not capture; all it needs comes
// through the driver. A body ending in ", true" drops the call's result and counts as accepted.
// Order and weights both enter into PickOperation, so a change to either makes the same random
// sequence run other operations. Entries that run no editing command, such as Move or Select,
// leave the command list empty.
const std::vector<TSessionOperation> Operations = {
    {"Next", K::Browse, 2, [](TDriver& D) { return D.Document.Next(), true; }, {C::Next}},
    {"Previous",
     K::Browse,
     2,
     [](TDriver& D) { return D.Document.Previous(), true; },
     {C::Previous}},
    {"Character",
     K::Browse,
     4,
     [](TDriver& D) { return D.Document.SetCurrentCharacter(D.Pick(0, CharacterCount - 1)), true; },
     {C::Character}},
    {"Undo", K::History, 16, [](TDriver& D) { return D.Document.Undo(), true; }, {C::Undo}},
    {"Redo", K::History, 16, [](TDriver& D) { return D.Document.Redo(), true; }, {C::Redo}},
    {"FlipX", K::Edit, 4, [](TDriver& D) { return D.Document.FlipX(); }, {C::FlipX}},
    {"FlipY", K::Edit, 4, [](TDriver& D) { return D.Document.FlipY(); }, {C::FlipY}},
    {"ShiftUp", K::Edit, 4, [](TDriver& D) { return D.Document.ShiftUp(); }, {C::ShiftUp}},
    {"ShiftDown", K::Edit, 4, [](TDriver& D) { return D.Document.ShiftDown(); }, {C::ShiftDown}},
    {"ShiftLeft", K::Edit, 4, [](TDriver& D) { return D.Document.ShiftLeft(); }, {C::ShiftLeft}},
    {"ShiftRight", K::Edit, 4, [](TDriver& D) { return D.Document.ShiftRight(); }, {C::ShiftRight}},
    // The menu commands on whatever the presses and Select left selected.
    {"AddNewPoint",
     K::Edit,
     3,
     [](TDriver& D) { return D.Interaction.AddPointAtPress(); },
     {C::AddPoint}},
    {"AddNewPolygon",
     K::Edit,
     3,
     [](TDriver& D) { return D.Interaction.AddPolygonAtPress(); },
     {C::AddPolygon}},
    {"DeletePoint",
     K::Edit,
     3,
     [](TDriver& D) { return D.Interaction.DeleteSelectedVertex(); },
     {C::DeletePoint}},
    {"Deattach",
     K::Edit,
     3,
     [](TDriver& D) { return D.Interaction.DetachSelectedVertex(D.Pick(-2, Polygons(D) + 1)); },
     {C::Detach}},
    {"Volume3D",
     K::Edit,
     3,
     [](TDriver& D) { return D.Interaction.ToggleVolume(); },
     {C::Volume3D}},
    {"VolumeColor",
     K::Edit,
     3,
     [](TDriver& D) { return D.Interaction.ToggleVolumeColor(D.Pick(0, 6)); },
     {C::VolumeColor}},
    // The same commands as scripts give them, on what they name.
    {"AddPoint",
     K::Edit,
     4,
     [](TDriver& D) {
         // The ranges go one below and past the valid indices: with 3 polygons this draws -1 to 3,
         // of which 0 to 2 exist. Values are drawn in statements of their own because C++ leaves
         // the evaluation order of call arguments open, and two picks in one call could swap
         // between compilers.
         const int polygon = D.Pick(-1, Polygons(D)), edge = D.Pick(-1, 6);
         const int x = D.Pick(0, 255);
         return D.Document.AddPoint(polygon, edge, x, D.Pick(0, 255));
     },
     {C::AddPoint}},
    {"AddPolygon",
     K::Edit,
     4,
     [](TDriver& D) {
         const int x = D.Pick(0, 255);
         return D.Document.AddPolygon(x, D.Pick(0, 255));
     },
     {C::AddPolygon}},
    {"DeleteVertex",
     K::Edit,
     4,
     [](TDriver& D) { return D.Document.DeletePoint(D.Pick(-1, Vertices(D))); },
     {C::DeletePoint}},
    {"Detach",
     K::Edit,
     4,
     [](TDriver& D) {
         const int vertex = D.Pick(-1, Vertices(D));
         return D.Document.Detach(vertex, D.Pick(-1, Polygons(D)));
     },
     {C::Detach}},
    {"SetVolume",
     K::Edit,
     4,
     [](TDriver& D) {
         const int polygon = D.Pick(-1, Polygons(D)), edge = D.Pick(-1, 5);
         return D.Document.SetVolumeFlag(polygon, edge, D.Pick(0, 3));
     },
     {C::SetVolume}},
    {"SetColor",
     K::Edit,
     4,
     [](TDriver& D) {
         const int polygon = D.Pick(-1, Polygons(D)), edge = D.Pick(-1, 5);
         return D.Document.SetVolumeColor(polygon, edge, D.Pick(0, 7));
     },
     {C::SetColor}},
    {"Press",
     K::Edit,
     16,
     Press,
     {C::AddPoint, C::AddPolygon, C::DeletePoint, C::Detach, C::Volume3D, C::VolumeColor}},
    {"Move", K::Edit, 8, Move},
    {"Release", K::Edit, 8, [](TDriver& D) { return D.Interaction.MouseUp(), true; }},
    {"Key", K::Edit, 4,
     [](TDriver& D) { return D.Interaction.KeyDown(static_cast<TArrowKey>(D.Pick(0, 3))), true; }},
    {"MoveVertex",
     K::Edit,
     4,
     [](TDriver& D) {
         const int vertex = D.Pick(-1, Vertices(D));
         // A shift of 300 takes any coordinate of -128 to 127 out of that range, so moves that
         // cannot fit are drawn along with small ones.
         const int dx = D.Pick(-300, 300), dy = D.Pick(-300, 300);
         return D.Dragging() || D.Document.MoveVertex(vertex, dx, dy);
     },
     {C::MoveVertex}},
    {"MoveEdge",
     K::Edit,
     4,
     [](TDriver& D) {
         const int polygon = D.Pick(-1, Polygons(D)), edge = D.Pick(-1, 5);
         const int dx = D.Pick(-300, 300), dy = D.Pick(-300, 300);
         return D.Dragging() || D.Document.MoveEdge(polygon, edge, dx, dy);
     },
     {C::MoveEdge}},
    {"Select", K::Browse, 2, Select},
    {"EdgeMenu", K::Browse, 1,
     [](TDriver& D) {
         // Both flags are set independently of the selected edge, so the menu state may disagree
         // with the edge it would be opened for.
         D.Interaction.EdgeMenu().VolumeChecked = D.Chance(2);
         D.Interaction.EdgeMenu().ColorsEnabled = D.Chance(2);
         return true;
     }},
    {"Rotate", K::Edit, 4, Rotate, {C::Rotate}},
    {"Scale", K::Edit, 4, Scale, {C::Scale}},
    {"Paste", K::Edit, 8, Paste, {C::PasteCharacter}},
    {"Jump", K::History, 7, Jump},
    {"Restore", K::History, 4, Restore},
    // Opening drops the history, so less often.
    {"Open", K::File, 1, Open, {C::Open}},
    {"Save", K::File, 4, Save, {C::Save, C::SaveAs}},
};

}  // namespace

const std::vector<TSessionOperation>& SessionOperations() {
    return Operations;
}

// Compares the whole name, case included, so "AddPoint" and "AddNewPoint" are told apart. An
// unknown name throws instead of running some other operation. The reference points into the table
// and stays valid for the rest of the run.
const TSessionOperation& OperationNamed(const std::string& Name) {
    for (const TSessionOperation& op : Operations)
        if (Name == op.Name)
            return op;
    throw std::invalid_argument("no session operation " + Name);
}

const TSessionOperation& TSessionDriver::PickOperation() {
    // Summed once, on the first call, which is enough because the table is const.
    static const int total = [] {
        int sum = 0;
        for (const TSessionOperation& op : Operations)
            sum += op.Weight;
        return sum;
    }();
    // Walks the table, taking off each weight until the number falls inside an entry. The first
    // weights are 2, 2 and 4: a pick of 5 becomes 3, then 1, and 1 is below 4, so "Character" is
    // chosen.
    int at = Pick(0, total - 1);
    for (const TSessionOperation& op : Operations) {
        if (at < op.Weight)
            return op;
        at -= op.Weight;
    }
    // The pick is below the sum of the weights, so the loop has returned by now; this only gives
    // the function a value on every path.
    return Operations.back();
}

bool TSessionDriver::Apply(const TSessionOperation& Operation) {
    const bool accepted = Operation.Apply(*this);
    // States in the middle of a drag are left out. A refused or idle operation still records the
    // region, so duplicates occur. Once MaxRegions is reached nothing more is added and the
    // earliest states are the ones kept.
    if (Document.HasImage() && !Dragging() && Regions.size() < MaxRegions)
        Regions.push_back(Document.CurrentRegion());
    return accepted;
}

bool TSessionDriver::Dragging() const {
    return Interaction.Dragging();
}

bool TSessionDriver::Open(std::vector<uint8_t> Image, const std::string& FileName) {
    // Copied before the attempt, so it also holds an image that is then refused. A refusal leaves
    // Opened, Regions, SavedRegion and PressTarget as they were.
    Offered = Image;
    if (!Document.OpenImage(Image, FileName))
        return false;
    // Image may be moved from only now, after OpenImage has used it.
    Opened = std::move(Image);
    // The old regions belong to the previous image and must not be restored into this one. The old
    // press target is reset below for the same reason: it may name a marker that is gone.
    Regions.clear();
    SavedRegion = Document.CurrentRegion();
    PressTarget = TPressTarget::View();
    return true;
}

// Builds a figure whose counts match its lists but whose corners may name no vertex. Zero
// vertices, zero polygons and polygons without corners all occur.
TCharacter RandomFigure(TRandomSource& Random) {
    TCharacter c;
    c.PointsCount = static_cast<uint8_t>(Random.Pick(0, 40));
    for (int v = 0; v < c.PointsCount; ++v) {
        const auto x = static_cast<int8_t>(Random.Pick(-128, 127));
        c.Points.push_back({x, static_cast<int8_t>(Random.Pick(-128, 127))});
    }
    c.PolygonsCount = static_cast<uint8_t>(Random.Pick(0, 12));
    for (int k = 0; k < c.PolygonsCount; ++k) {
        TPolygon p;
        p.PointsCount = static_cast<uint8_t>(Random.Pick(0, 20));
        for (int n = 0; n < p.PointsCount; ++n) {
            // A corner byte is twice the vertex number. With 10 vertices the range is 0 to 21:
            // even values up to 18 name a vertex, while 20, 21 and the odd ones do not. With no
            // vertices only 0 and 1 are drawn, and neither names one.
            p.Points.push_back(static_cast<uint8_t>(Random.Pick(0, 2 * c.PointsCount + 1)));
            p.Parameters.push_back(static_cast<uint8_t>(Random.Pick(0, 255)));
        }
        c.Polygons.push_back(p);
        c.PolygonsNumbers.push_back(
            {static_cast<uint8_t>(k), 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(Random.Pick(0, 255))});
    }
    c.Unk1 = {static_cast<uint8_t>(Random.Pick(0, 255)), 1, 2};
    return c;
}
