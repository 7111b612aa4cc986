#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// A reference picture under the view: a guide to trace over, drawn between the view's white
// ground and the grid. Only the window's view shows it; the layer the polygon pick reads, the
// exports, the overview and the sheet never include it.

// Where a picture of size Picture lies in the Side x Side view: as large as fits, its
// proportions kept, centred. Empty for an empty picture.
QRect FittedReferenceRect(QSize Picture, int Side);

// Picture fitted into the Side x Side view at Scale view pixels per pixel (the zoom), drawn
// smoothly at Opacity (0 to 1) over the white ground: the picture the grid and the drawing go
// over.
QImage ReferenceGround(const QImage& Picture, int Side, int Scale, double Opacity);

// Writes Composed (the view's grid and drawing, 32-bit) into Out with its white ground made
// transparent, so it can lie over the reference ground.
void TransparentGround(const QImage& Composed, QImage& Out);
