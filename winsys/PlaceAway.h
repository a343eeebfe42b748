// Where a dialog goes so that it hides as little as it can of the window it was opened from:
// never over one control of it (the right pane, where the dialog's preview shows), and over
// as little as the screen allows of another (the left pane).
#pragma once

#include <QRect>
#include <QSize>

namespace winsys {

struct AwayRequest
{
    QSize outer;  // the dialog with its frame
    QRect area;   // the screen's available area
    QRect owner;  // the opener's frame
    QRect keep;   // to stay in view
    QRect over;   // to stay in view where the screen leaves room
    int levelTop; // the dialog's top beside the opener: level with 'keep'
};

// The dialog's frame, inside the area when it fits there. Beside the opener (right, else left)
// when there is room, else below or above it; otherwise the place that covers the least of
// 'keep', then of 'over', then of the opener.
QRect PlaceAway(const AwayRequest& request);

} // namespace winsys
