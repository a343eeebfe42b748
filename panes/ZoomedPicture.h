// A pane picture as a zoomed view shows it: rendered from the visible region only, and
// remade only when the view or the pane's size changes, so that pointer moves and readout
// updates just copy it to the screen.
#pragma once

#include "panes/PaneView.h"
#include "panes/ZoomRender.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>

namespace panes {

// The part of the pane that shows picture, in device pixels ('ratio' per pane pixel), whole
// device pixels rounded to the nearest; the rest of the pane stays empty.
QRect PictureDeviceRect(const PaneView& view, qreal ratio);

class ZoomedPicture
{
public:
    // The picture to render from; its reduced copies are made when a view first needs them,
    // or ahead on another thread from PrepareAhead() on.
    void SetImage(const QImage& image);
    // Once the new picture is on the screen: the reduced copies on another thread, so that
    // they neither delay that first paint nor share the cores with it.
    void PrepareAhead();
    // The view at 'ratio' device pixels per pane pixel, covering PictureDeviceRect(); null
    // when the picture is null or memory ran out.
    const QPixmap& Render(const PaneView& view, qreal ratio);
    // Bytes held besides the picture itself: reduced copies and the rendering.
    std::size_t ExtraBytes() const;

private:
    struct Key
    {
        double scale = 0, originX = 0, originY = 0;
        QSize size;
        bool operator==(const Key& o) const
        {
            return scale == o.scale && originX == o.originX && originY == o.originY &&
                   size == o.size;
        }
    };

    QImage m_source;
    PicturePyramid m_pyramid;
    QPixmap m_rendered;
    Key m_renderedFor;
};

} // namespace panes
