// Which part of a picture a pane shows, and where: the mapping between pane coordinates
// (pixels of the control, continuous) and picture coordinates (pixel (i, j) covers
// [i, i+1) x [j, j+1)). The whole view stretches the picture over the pane on both axes;
// a zoomed view has square pixels, fills the pane and never leaves the picture.
#pragma once

namespace panes {

struct ViewPoint
{
    double x = 0;
    double y = 0;
};

class PaneView
{
public:
    static constexpr double kZoomStep = 1.25;
    // Screen pixels per picture pixel at the deepest zoom (unless filling the pane needs more).
    static constexpr double kMaxScale = 32.0;

    // A new size returns to the whole view; the same size keeps the view.
    void SetPictureSize(int width, int height);
    // A zoomed view keeps its scale and the picture point at the pane's centre where it can.
    void SetPaneSize(int width, int height);

    int PictureWidth() const { return m_pictureWidth; }
    int PictureHeight() const { return m_pictureHeight; }
    int PaneWidth() const { return m_paneWidth; }
    int PaneHeight() const { return m_paneHeight; }
    // No picture, or no room to show it.
    bool IsEmpty() const;
    bool IsWhole() const { return !m_zoomed; }

    // Screen pixels per picture pixel; equal on both axes when zoomed.
    double ScaleX() const;
    double ScaleY() const;
    // The picture point at the pane's top-left corner.
    double OriginX() const { return m_zoomed ? m_originX : 0.0; }
    double OriginY() const { return m_zoomed ? m_originY : 0.0; }

    ViewPoint ToPicture(ViewPoint pane) const;
    ViewPoint ToPane(ViewPoint picture) const;
    // The picture pixel under a point of the pane; false when the point shows no pixel.
    bool PixelAt(ViewPoint pane, int& x, int& y) const;

    // One step around a pane point, which keeps showing the same picture point; zooming out
    // past the first zoomed view returns to the whole view. False when nothing changed.
    bool ZoomIn(ViewPoint around);
    bool ZoomOut(ViewPoint around);
    // The picture moves with the pointer by (dx, dy) pane pixels, as far as its edges allow.
    bool PanBy(double dx, double dy);
    bool ShowWhole();
    // Takes over the view of another pane showing a picture of the same size; false when the
    // sizes differ or nothing changed.
    bool Follow(const PaneView& other);

    // The scale at which square pixels just fill the pane.
    double FillScale() const;
    double MaxScale() const;

private:
    double FirstScale() const;
    double LevelOf(double scale) const;
    double Level(double level) const;
    void ZoomTo(double scale, ViewPoint around);
    void Clamp();

    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    int m_paneWidth = 0;
    int m_paneHeight = 0;
    bool m_zoomed = false;
    double m_scale = 1.0;
    double m_originX = 0.0;
    double m_originY = 0.0;
};

} // namespace panes
