#include "winsys/WindowFrame.h"

#include <QWidget>

#include <cmath>

namespace winsys {

QMargins FrameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    if (margins.isNull())
        return margins;
    // Qt rounds the frame's screen pixels to its own: at a scale of 1.5 a border of one
    // screen pixel may come out as none.
    const qreal ratio = window.devicePixelRatioF();
    return ratio == std::floor(ratio) ? margins : margins + QMargins(1, 1, 1, 1);
}

} // namespace winsys
