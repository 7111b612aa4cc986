/*
 * Supplies bodies for the session's commands and mouse and key handlers that read no argument and
 * change no state. The commands that edit answer true, while EdgeExists, MouseUp and KeyDown
 * answer false, so a caller is told that no edge is there, no drag ended and no key was used.
 * Handlers that give back a structure return it value-initialised.
 */
#include "model/editing_session.h"

// Temporary: commands not written yet.
bool TEditingSession::RunEdit(const std::function<void(TCharacter&)>&, TFinish,
                              const std::function<void()>&, const char*) {
    // Neither the change nor the callback passed with it is invoked, so a true result here does
    // not mean that the character was altered.
    return true;
}
void TEditingSession::EndDrag() {}
bool TEditingSession::Transform(bool, const std::function<int8_t(int8_t)>&) {
    return true;
}
// With false for every pair, a caller that checks the edge first stops before it indexes a
// polygon.
bool TEditingSession::EdgeExists(int, int) const {
    return false;
}
void TEditingSession::PickPolygon(int, int) {}
TPoint32 TEditingSession::VertexOfMarker(int) const {
    return {};
}
void TEditingSession::BuildMarkerMenu(int) {}
void TEditingSession::PrepareEdgeMenu(const TPolygon&, int) {}
bool TEditingSession::btnFlipByXClick() {
    return true;
}
bool TEditingSession::btnFlipByYClick() {
    return true;
}
bool TEditingSession::btnShiftUpClick() {
    return true;
}
bool TEditingSession::btnShiftDownClick() {
    return true;
}
bool TEditingSession::btnShiftLeftClick() {
    return true;
}
bool TEditingSession::btnShiftRightClick() {
    return true;
}
bool TEditingSession::AddNewPointClick() {
    return true;
}
bool TEditingSession::AddNewPolygon() {
    return true;
}
bool TEditingSession::DeletePoint() {
    return true;
}
bool TEditingSession::DeattachPolygon(int) {
    return true;
}
bool TEditingSession::Add3DVolume1Click() {
    return true;
}
bool TEditingSession::VolumeColor11Click(int) {
    return true;
}
bool TEditingSession::SetEdgeVolumeFlag(int, int, int) {
    return true;
}
bool TEditingSession::SetEdgeVolumeColor(int, int, int) {
    return true;
}
TPressResult TEditingSession::MouseDown(TPressTarget, TMouseButton, TModifiers, int, int) {
    return {};
}
TPoint32 TEditingSession::MouseMove(TPressTarget, TModifiers, int, int) {
    return {};
}
// False means that no drag was under way.
bool TEditingSession::MouseUp() {
    return false;
}
bool TEditingSession::KeyDown(TArrowKey) {
    return false;
}
bool TEditingSession::MoveVertex(int, int, int) {
    return true;
}
bool TEditingSession::MoveEdge(int, int, int, int) {
    return true;
}
