#pragma once

class QWidget;
class TDesktop;

// Gives a tool window of the editor its first place, before it is first shown: where the user
// last put it (remembered under its object name), kept inside the screen and sized down to
// fit it; else beside the editor, as WindowPlacement::BesideEditor puts it. From then on,
// wherever the user moves or resizes it is remembered.
void PlaceToolWindow(QWidget& Tool, const QWidget& Editor, const TDesktop& Desktop);
