// Which part of a picture a pane shows, and where: the mapping between pane coordinates
// (pixels of the control, continuous) and picture coordinates (pixel (i, j) covers
// [i, i+1) x [j, j+1)). The whole view (the fit) stretches the picture over the pane on both
// axes, or keeps its aspect in the middle of the pane; a zoomed view has square pixels, never
// leaves the picture and centres it along an axis it does not fill.
#pragma once

namespace panes {

struct ViewPoint
{
    double x = 0;
    double y = 0;
};

enum class FitMode
{
    Stretch, // both axes over the whole pane
    Aspect   // the whole picture with its aspect, the rest of the pane empty
};

class PaneView
{
public:
    static constexpr double kZoomStep = 1.25;
    // Device pixels per picture pixel at the deepest zoom (unless the fit needs more).
    static constexpr double kMaxScale = 32.0;

    // Device pixels per pane pixel (the screen's scale): 1 : 1 and the deepest zoom count
    // device pixels.
    void SetDeviceRatio(double ratio);
    double DeviceRatio() const { return m_ratio; }
    // False when the mode was already that one.
    bool SetFitMode(FitMode mode);
    FitMode Fit() const { return m_fit; }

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
    // Zoomed to one picture pixel per device pixel.
    bool IsActualPixels() const;

    // Pane pixels per picture pixel; equal on both axes but in the stretched whole view.
    double ScaleX() const;
    double ScaleY() const;
    // The picture point at the pane's top-left corner (negative where the picture is centred).
    double OriginX() const;
    double OriginY() const;

    ViewPoint ToPicture(ViewPoint pane) const;
    ViewPoint ToPane(ViewPoint picture) const;
    // The picture pixel under a point of the pane; false when the point shows no pixel.
    bool PixelAt(ViewPoint pane, int& x, int& y) const;

    // One step around a pane point, which keeps showing the same picture point where the
    // picture fills the pane along that axis: the fit times whole powers of kZoomStep up to
    // the deepest zoom; zooming out past the first step returns to the whole view. False when
    // nothing changed.
    bool ZoomIn(ViewPoint around);
    bool ZoomOut(ViewPoint around);
    // One picture pixel per device pixel around a pane point.
    bool ShowActualPixels(ViewPoint around);
    // The picture moves with the pointer by (dx, dy) pane pixels, as far as its edges allow.
    bool PanBy(double dx, double dy);
    bool ShowWhole();
    // Takes over the view of another pane showing a picture of the same size; false when the
    // sizes differ or nothing changed.
    bool Follow(const PaneView& other);

    // The scale at which square pixels just fill the pane.
    double FillScale() const;
    // The scale at which the whole picture just fits with its aspect (the zoom steps' base).
    double FitScale() const;
    // Pane pixels per picture pixel at the deepest zoom.
    double MaxScale() const;

private:
    double CentredOrigin(int picture, int pane, double scale) const;
    double LevelOf(double scale) const;
    double Level(double level) const;
    void ZoomTo(double scale, ViewPoint around);
    void Clamp();

    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    int m_paneWidth = 0;
    int m_paneHeight = 0;
    double m_ratio = 1.0;
    FitMode m_fit = FitMode::Stretch;
    bool m_zoomed = false;
    double m_scale = 1.0;
    double m_originX = 0.0;
    double m_originY = 0.0;
};

} // namespace panes
