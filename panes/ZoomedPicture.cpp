#include "panes/ZoomedPicture.h"

#include "picture/ImageMat.h"

#include <exception>

namespace panes {

void ZoomedPicture::SetImage(const QImage& image)
{
    m_pyramid.Reset(cv::Mat()); // done with the previous pixels first
    // Our pictures (picture::Picture) are compact; anything else is made so, once.
    m_source = picture::Compact(image);
    m_pyramid.Reset(picture::MatOver(m_source));
    m_pyramid.PrepareInBackground();
    m_rendered = QPixmap();
    m_renderedFor = Key();
}

const QPixmap& ZoomedPicture::Render(const PaneView& view, qreal ratio)
{
    const QSize size(qRound(view.PaneWidth() * ratio), qRound(view.PaneHeight() * ratio));
    const Key key{view.ScaleX(), view.OriginX(), view.OriginY(), size};
    if (key == m_renderedFor)
        return m_rendered;
    m_renderedFor = key;
    m_rendered = QPixmap();
    if (m_pyramid.IsEmpty() || size.isEmpty())
        return m_rendered;
    try {
        cv::Mat pixels(size.height(), size.width(), m_pyramid.Level(0).type());
        RenderZoomed(m_pyramid, view, ratio, pixels);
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
