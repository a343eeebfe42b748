/*
 * Draws the visible part of a picture into a pixmap and hands that pixmap back while scale, origin
 * and size stay the same. SetImage shares the compact pixels with the pyramid and forgets the last
 * rendering; Render works out the covered device rectangle and draws only when its key has
 * changed. PrepareAhead works on the image SetImage stored, so it comes after it.
 */
#include "panes/ZoomedPicture.h"

#include "picture/ImageMat.h"

#include <algorithm>

#include <cmath>
#include <exception>

namespace panes {

QRect PictureDeviceRect(const PaneView& view, qreal ratio)
{
    if (view.IsEmpty())
        return {};
    const ViewPoint first = view.ToPane({0, 0});
    const ViewPoint last = view.ToPane({double(view.PictureWidth()), double(view.PictureHeight())});
    const auto device = [ratio](double at, int limit) {
        return std::clamp(static_cast<int>(std::lround(at * ratio)), 0,
                          static_cast<int>(std::lround(limit * ratio)));
    };
    const int left = device(first.x, view.PaneWidth()), top = device(first.y, view.PaneHeight());
    const int right = device(last.x, view.PaneWidth()), bottom = device(last.y, view.PaneHeight());
    // QRect's corners are inclusive, hence the minus one: edges at 10 and 21 give 11 columns, and
    // equal edges give an empty rectangle.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void ZoomedPicture::SetImage(const QImage& image)
{
    m_pyramid.Reset(cv::Mat()); // done with the previous pixels first
    // Our pictures (picture::Picture) are compact; anything else is made so, once.
    m_source = picture::Compact(image);
    // The matrix borrows m_source's pixels, so m_source must not be replaced while the pyramid
    // still refers to them.
    m_pyramid.Reset(picture::MatOver(m_source));
    m_rendered = QPixmap();
    m_renderedFor = Key();
}

// The thread keeps its own reference to the pixels (a shallow copy of the image).
void ZoomedPicture::PrepareAhead()
{
    m_pyramid.PrepareInBackground(std::make_shared<const QImage>(m_source));
}

const QPixmap& ZoomedPicture::Render(const PaneView& view, qreal ratio)
{
    const QRect part = PictureDeviceRect(view, ratio);
    const QSize size = part.size();
    const Key key{view.ScaleX(), view.OriginX(), view.OriginY(), size};
    if (key == m_renderedFor)
        return m_rendered;
    // Noted before drawing, so a failure is remembered too: the same view then gets the null
    // pixmap without another try.
    m_renderedFor = key;
    m_rendered = QPixmap();
    if (m_pyramid.IsEmpty() || size.isEmpty())
        return m_rendered;
    try {
        cv::Mat pixels(size.height(), size.width(), m_pyramid.Level(0).type());
        const double scale = view.ScaleX() * ratio; // device pixels per picture pixel
        // The origin moves to the rectangle's corner, in picture pixels: at scale 3, a left edge
        // at 30 adds 10.
        RenderZoomed(
            m_pyramid,
            {scale, view.OriginX() + part.left() / scale, view.OriginY() + part.top() / scale},
            pixels);
        m_rendered = QPixmap::fromImage(picture::ImageOver(pixels));
        m_rendered.setDevicePixelRatio(ratio);
    } catch (const std::exception& e) { // cv::Exception, std::bad_alloc: the pane stays empty
        qWarning("zoomed view not drawn: %s", e.what());
    }
    return m_rendered;
}

std::size_t ZoomedPicture::ExtraBytes() const
{
    const std::size_t rendered =
        static_cast<std::size_t>(m_rendered.width()) * m_rendered.height() * 4;
    return m_pyramid.ReducedBytes() + rendered;
}

} // namespace panes
