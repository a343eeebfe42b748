// What a pane draws over its picture: the outline of the marked pixel, the readout box
// beside the pointer, and the cross of a seed.
#pragma once

#include "panes/PaneView.h"

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace panes {

// Pixels are outlined from this many screen pixels per picture pixel on.
constexpr double kOutlineScale = 8.0;

// The pixel's square in pane coordinates (it may reach beyond the pane).
QRectF PixelRect(const PaneView& view, int x, int y);

// Where a readout box of 'box' goes: beside the pointer, clear of the pixel under it and of
// the pointer's arrow, inside the pane. Only a pixel that leaves no room anywhere in the pane
// is covered (the box then takes the top-left corner).
QRect PlaceReadout(QSize box, const QRectF& pixel, QPoint pointer, QSize pane);

void PaintOutline(QPainter& painter, const PaneView& view, int x, int y);
// A small cross on the pixel's centre, of the same size at any zoom.
void PaintSeed(QPainter& painter, const PaneView& view, int x, int y);
// Where the pointer over the other pane points: a cross around the pixel.
void PaintPointerEcho(QPainter& painter, const PaneView& view, int x, int y);
// The readout for the pixel (x, y) under the pointer; where it went.
QRect PaintReadout(QPainter& painter, const QString& text, const PaneView& view, QPoint pointer,
                   int x, int y);

// The text shown over a pane whose zoomed view could not be drawn.
QString ZoomFailedText();

} // namespace panes
