#include "panes/PaneView.h"

#include <algorithm>
#include <cmath>

namespace panes {
namespace {

// Scales that differ by less than this are one step.
constexpr double kTolerance = 1e-9;

// A point this close to the picture's far edge still lies on its last pixel (rounding).
constexpr double kEdgeSlack = 1e-6;

} // namespace

void PaneView::SetDeviceRatio(double ratio)
{
    if (!(ratio > 0) || ratio == m_ratio)
        return;
    m_ratio = ratio;
    if (m_zoomed) {
        m_scale = std::min(m_scale, MaxScale());
        Clamp();
    }
}

bool PaneView::SetFitMode(FitMode mode)
{
    if (mode == m_fit)
        return false;
    m_fit = mode;
    return !m_zoomed; // a zoomed view shows the same either way
}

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
    m_scale = std::min(m_scale, MaxScale());
    m_originX = centre.x - m_paneWidth / 2.0 / m_scale;
    m_originY = centre.y - m_paneHeight / 2.0 / m_scale;
    Clamp();
}

bool PaneView::IsEmpty() const
{
    return m_pictureWidth <= 0 || m_pictureHeight <= 0 || m_paneWidth <= 0 || m_paneHeight <= 0;
}

bool PaneView::IsActualPixels() const
{
    return m_zoomed && std::abs(m_scale * m_ratio - 1.0) < kTolerance;
}

double PaneView::ScaleX() const
{
    if (m_zoomed)
        return m_scale;
    if (m_fit == FitMode::Aspect)
        return FitScale();
    return m_pictureWidth > 0 ? double(m_paneWidth) / m_pictureWidth : 0.0;
}

double PaneView::ScaleY() const
{
    if (m_zoomed)
        return m_scale;
    if (m_fit == FitMode::Aspect)
        return FitScale();
    return m_pictureHeight > 0 ? double(m_paneHeight) / m_pictureHeight : 0.0;
}

// Where the picture starts when it is centred along an axis it does not fill.
double PaneView::CentredOrigin(int picture, int pane, double scale) const
{
    return (picture - pane / scale) / 2.0;
}

double PaneView::OriginX() const
{
    if (m_zoomed)
        return m_originX;
    if (m_fit == FitMode::Aspect && !IsEmpty())
        return CentredOrigin(m_pictureWidth, m_paneWidth, FitScale());
    return 0.0;
}

double PaneView::OriginY() const
{
    if (m_zoomed)
        return m_originY;
    if (m_fit == FitMode::Aspect && !IsEmpty())
        return CentredOrigin(m_pictureHeight, m_paneHeight, FitScale());
    return 0.0;
}

double PaneView::FillScale() const
{
    if (IsEmpty())
        return 0.0;
    return std::max(double(m_paneWidth) / m_pictureWidth, double(m_paneHeight) / m_pictureHeight);
}

double PaneView::FitScale() const
{
    if (IsEmpty())
        return 0.0;
    return std::min(double(m_paneWidth) / m_pictureWidth, double(m_paneHeight) / m_pictureHeight);
}

double PaneView::MaxScale() const
{
    return std::max(kMaxScale / m_ratio, FitScale());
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
    if (picture.x < 0 || picture.y < 0 || picture.x >= m_pictureWidth + kEdgeSlack ||
        picture.y >= m_pictureHeight + kEdgeSlack)
        return false; // the empty part of the pane
    x = std::min(static_cast<int>(std::floor(picture.x)), m_pictureWidth - 1);
    y = std::min(static_cast<int>(std::floor(picture.y)), m_pictureHeight - 1);
    return true;
}

bool PaneView::ZoomIn(ViewPoint around)
{
    if (IsEmpty())
        return false;
    const double level = m_zoomed ? std::floor(LevelOf(m_scale) + kTolerance) + 1 : 1;
    if (level <= 0) // below the fit (1 : 1 of a small picture): the fit is the next step
        return ShowWhole();
    const double target = std::min(Level(level), MaxScale());
    if (m_zoomed && target <= m_scale * (1 + kTolerance))
        return false;
    if (!m_zoomed && target <= FitScale() * (1 + kTolerance) && m_fit == FitMode::Aspect)
        return false; // the fit is already the deepest zoom
    ZoomTo(target, around);
    return true;
}

// Back along the steps taken in, also from the deepest zoom that the limit cut short and from
// 1 : 1 between two steps.
bool PaneView::ZoomOut(ViewPoint around)
{
    if (IsEmpty() || !m_zoomed)
        return false;
    const double level = std::ceil(LevelOf(m_scale) - kTolerance) - 1;
    if (level <= 0)
        return ShowWhole();
    ZoomTo(Level(level), around);
    return true;
}

bool PaneView::ShowActualPixels(ViewPoint around)
{
    if (IsEmpty() || IsActualPixels())
        return false;
    ZoomTo(1.0 / m_ratio, around);
    return true;
}

// The zoomed scales are the fit times whole powers of the step.
double PaneView::LevelOf(double scale) const
{
    return std::log(scale / FitScale()) / std::log(kZoomStep);
}

double PaneView::Level(double level) const
{
    return FitScale() * std::pow(kZoomStep, level);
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
    const FitMode oldFit = m_fit;
    const double oldScale = m_scale, oldX = m_originX, oldY = m_originY;
    m_fit = other.m_fit;
    m_zoomed = other.m_zoomed && !IsEmpty();
    if (m_zoomed) {
        m_scale = std::min(other.m_scale, MaxScale());
        m_originX = other.m_originX;
        m_originY = other.m_originY;
        Clamp();
    }
    if (m_zoomed != wasZoomed)
        return true;
    if (!m_zoomed)
        return m_fit != oldFit;
    return m_scale != oldScale || m_originX != oldX || m_originY != oldY;
}

// Along each axis the view stays inside the picture, or centres a picture narrower than the
// pane. At 1 : 1 the origin falls on the device grid, so that each picture pixel lands on one
// device pixel rather than being spread over two.
void PaneView::Clamp()
{
    const auto clampAxis = [this](double origin, int picture, int pane) {
        const double span = pane / m_scale;
        if (span >= picture)
            origin = CentredOrigin(picture, pane, m_scale);
        else
            origin = std::clamp(origin, 0.0, picture - span);
        if (!IsActualPixels())
            return origin;
        const double snapped = std::round(origin);
        if (span < picture && snapped > picture - span)
            return std::floor(origin);
        return span < picture ? std::max(snapped, 0.0) : snapped;
    };
    m_originX = clampAxis(m_originX, m_pictureWidth, m_paneWidth);
    m_originY = clampAxis(m_originY, m_pictureHeight, m_paneHeight);
}

} // namespace panes
