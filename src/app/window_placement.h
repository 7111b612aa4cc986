#pragma once

#include <QRect>
#include <QSize>

// Where windows go on a screen, as plain geometry: every rectangle is a window with its frame,
// Area the part of the screen windows may cover (without panels and docks).
namespace WindowPlacement {
// Frame moved as little as needed to lie inside Area; one larger than Area keeps its top-left
// corner, and with it the title bar, inside.
QRect KeptInside(const QRect& Frame, const QRect& Area);

// Where a tool window of frame size Tool opens beside the editor's frame Editor: at its right
// if it fits there, else at its left, else wherever inside Area it covers the editor least;
// its top level with the editor's as far as Area allows, and its size reduced to fit Area.
QRect BesideEditor(const QRect& Editor, QSize Tool, const QRect& Area);
}  // namespace WindowPlacement
