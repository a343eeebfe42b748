// Where a side window goes: inside the screen's available area (the panels left out), its
// frame included, beside its owner where there is room. Plain geometry, in Qt's logical pixels.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace charts {

// The window manager's frame around a shown window as Qt has it; none before it is decorated,
// and none when Qt's figure is impossible (smaller than the window).
QMargins FrameMarginsOf(const QWidget& window);

// The client rectangle of a window that would like 'wanted', its size cut to the area: to the
// right of the owner's frame, else to its left (its top at the owner's, raised as far as
// needed), else below it, else above it; else in the area's lower right corner, over the
// owner's lower part rather than its menu bar.
QRect PlaceBesideOwner(const QSize& wanted, const QRect& ownerFrame, const QMargins& frame,
                       const QRect& available);

// The client rectangle moved, and cut where it is larger (not below 'minimum'), so that it and
// its frame lie inside 'available'.
QRect FitInto(const QRect& client, const QMargins& frame, const QRect& available,
              const QSize& minimum = QSize());

} // namespace charts
