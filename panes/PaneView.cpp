#include "panes/PaneView.h"

#include <algorithm>
#include <cmath>

namespace panes {
namespace {

// Scales that differ by less than this are one step.
constexpr double kTolerance = 1e-9;

} // namespace

void PaneView::SetPictureSize(int width, int height)
{
    if (width == m_pictureWidth && height == m_pictureHeight)
        return;
    m_pictureWidth = std::max(width, 0);
    m_pictureHeight = std::max(height, 0);
    m_zoomed = false;
}

void PaneView::SetPaneSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_paneWidth && height == m_paneHeight)
        return;
    const ViewPoint centre = ToPicture({m_paneWidth / 2.0, m_paneHeight / 2.0});
    m_paneWidth = width;
    m_paneHeight = height;
    if (!m_zoomed)
        return;
    if (IsEmpty()) {
        m_zoomed = false;
        return;
    }
    m_scale = std::clamp(m_scale, FillScale(), MaxScale());
    m_originX = centre.x - m_paneWidth / 2.0 / m_scale;
    m_originY = centre.y - m_paneHeight / 2.0 / m_scale;
    Clamp();
}

bool PaneView::IsEmpty() const
{
    return m_pictureWidth <= 0 || m_pictureHeight <= 0 || m_paneWidth <= 0 || m_paneHeight <= 0;
}

double PaneView::ScaleX() const
{
    if (m_zoomed)
        return m_scale;
    return m_pictureWidth > 0 ? double(m_paneWidth) / m_pictureWidth : 0.0;
}

double PaneView::ScaleY() const
{
    if (m_zoomed)
        return m_scale;
    return m_pictureHeight > 0 ? double(m_paneHeight) / m_pictureHeight : 0.0;
}

double PaneView::FillScale() const
{
    if (IsEmpty())
        return 0.0;
    return std::max(double(m_paneWidth) / m_pictureWidth, double(m_paneHeight) / m_pictureHeight);
}

double PaneView::MaxScale() const
{
    return std::max(kMaxScale, FillScale());
}

ViewPoint PaneView::ToPicture(ViewPoint pane) const
{
    if (IsEmpty())
        return {};
    return {OriginX() + pane.x / ScaleX(), OriginY() + pane.y / ScaleY()};
}

ViewPoint PaneView::ToPane(ViewPoint picture) const
{
    return {(picture.x - OriginX()) * ScaleX(), (picture.y - OriginY()) * ScaleY()};
}

bool PaneView::PixelAt(ViewPoint pane, int& x, int& y) const
{
    if (IsEmpty() || pane.x < 0 || pane.y < 0 || pane.x >= m_paneWidth || pane.y >= m_paneHeight)
        return false;
    const ViewPoint picture = ToPicture(pane);
    // A point on the pane's far edge may round to the picture's far edge.
    x = std::min(static_cast<int>(std::floor(picture.x)), m_pictureWidth - 1);
    y = std::min(static_cast<int>(std::floor(picture.y)), m_pictureHeight - 1);
    return x >= 0 && y >= 0;
}

// The first step in reaches square pixels that fill the pane, and is at least one step
// closer than the stretched view along its finer axis.
double PaneView::FirstScale() const
{
    const double finer =
        std::min(double(m_paneWidth) / m_pictureWidth, double(m_paneHeight) / m_pictureHeight);
    return std::min(std::max(FillScale(), finer * kZoomStep), MaxScale());
}

bool PaneView::ZoomIn(ViewPoint around)
{
    if (IsEmpty())
        return false;
    if (!m_zoomed) {
        ZoomTo(FirstScale(), around);
        return true;
    }
    const double target =
        std::min(Level(std::floor(LevelOf(m_scale) + kTolerance) + 1), MaxScale());
    if (target <= m_scale * (1 + kTolerance))
        return false;
    ZoomTo(target, around);
    return true;
}

// Back along the steps taken in, also from the deepest zoom that the limit cut short.
bool PaneView::ZoomOut(ViewPoint around)
{
    if (IsEmpty() || !m_zoomed)
        return false;
    const double level = std::ceil(LevelOf(m_scale) - kTolerance) - 1;
    if (level < 0)
        return ShowWhole();
    ZoomTo(Level(level), around);
    return true;
}

// The zoomed scales are the first one times whole powers of the step.
double PaneView::LevelOf(double scale) const
{
    return std::log(scale / FirstScale()) / std::log(kZoomStep);
}

double PaneView::Level(double level) const
{
    return FirstScale() * std::pow(kZoomStep, level);
}

void PaneView::ZoomTo(double scale, ViewPoint around)
{
    const ViewPoint fixed = ToPicture(around);
    m_zoomed = true;
    m_scale = scale;
    m_originX = fixed.x - around.x / scale;
    m_originY = fixed.y - around.y / scale;
    Clamp();
}

bool PaneView::PanBy(double dx, double dy)
{
    if (IsEmpty() || !m_zoomed)
        return false;
    const double oldX = m_originX;
    const double oldY = m_originY;
    m_originX -= dx / m_scale;
    m_originY -= dy / m_scale;
    Clamp();
    return m_originX != oldX || m_originY != oldY;
}

bool PaneView::ShowWhole()
{
    const bool changed = m_zoomed;
    m_zoomed = false;
    return changed;
}

bool PaneView::Follow(const PaneView& other)
{
    if (other.m_pictureWidth != m_pictureWidth || other.m_pictureHeight != m_pictureHeight)
        return false;
    const bool wasZoomed = m_zoomed;
    const double oldScale = m_scale, oldX = m_originX, oldY = m_originY;
    m_zoomed = other.m_zoomed && !IsEmpty();
    if (m_zoomed) {
        m_scale = std::clamp(other.m_scale, FillScale(), MaxScale());
        m_originX = other.m_originX;
        m_originY = other.m_originY;
        Clamp();
    }
    if (m_zoomed != wasZoomed)
        return true;
    return m_zoomed && (m_scale != oldScale || m_originX != oldX || m_originY != oldY);
}

// The view stays inside the picture; at a scale of at least FillScale() it always fits.
void PaneView::Clamp()
{
    const double spanX = m_paneWidth / m_scale;
    const double spanY = m_paneHeight / m_scale;
    m_originX = std::clamp(m_originX, 0.0, std::max(0.0, m_pictureWidth - spanX));
    m_originY = std::clamp(m_originY, 0.0, std::max(0.0, m_pictureHeight - spanY));
}

} // namespace panes
