// A picture pane: a black-framed control that keeps the picture last drawn into it and
// repaints it whenever the window system asks: fitted to the client area (stretched, or with
// its aspect), or the region the user zoomed to.
#pragma once

#include "panes/PaneView.h"
#include "picture/Picture.h"

#include <string>

namespace panes {

class Pane;

// The control that shows a pane. The control knows its pane; the pane knows only this much
// of it: what to show, when to repaint, and how large it is.
class PaneDisplay
{
public:
    virtual void SetPicture(const picture::Picture& picture) = 0;
    virtual void Repaint() = 0;
    virtual int DisplayWidth() const = 0;
    virtual int DisplayHeight() const = 0;
    // Device pixels per pixel of the control.
    virtual double DeviceRatio() const { return 1.0; }
    // The pane attached to this control (set by Pane::Attach and Pane::Detach).
    virtual void Bind(Pane* pane) = 0;
    virtual Pane* BoundPane() const = 0;

protected:
    ~PaneDisplay() = default;
};

// Hears of what changes in a pane: the link that keeps two panes on one region subscribes to
// both, and neither pane knows the link.
class PaneListener
{
public:
    // A new picture, or none.
    virtual void PictureChanged(Pane& pane) = 0;
    // The picture was replaced in the pane's view (Adopt): no view starts over.
    virtual void PictureReplaced(Pane& pane) = 0;
    // The pane's own view changed (zoom, pan, resize), not one it was told to follow.
    virtual void ViewChanged(Pane& source) = 0;
    // The pointer moved, or what lies under it did. While a listener is there, it marks the
    // pointed pixel; without one the pane marks it itself.
    virtual void PointerChanged() = 0;

protected:
    ~PaneListener() = default;
};

class Pane
{
public:
    Pane();
    ~Pane();
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    // Shows the picture, stretched to the pane (both axes), smoothly scaled; a picture with
    // alpha is blended over the pane's background. A null picture leaves the pane as it was.
    // A picture of another size returns to the whole view.
    void Draw(const picture::Picture& picture);
    // Forgets the picture: the pane shows its frame only.
    void Clear();
    // Shows the other pane's picture in the other pane's view, as if it had always been this
    // pane's: the zoom stays (the result taken as the opened picture).
    void Adopt(const Pane& other);
    // What the pane shows; null before anything was drawn and after Clear().
    const picture::Picture& Shown() const { return m_picture; }

    bool IsAttached() const { return m_widget != nullptr; }

    void Attach(PaneDisplay* widget); // by the data exchange
    void Detach();

    // The region shown, and the pixel the pointer marks (in this pane or its linked one).
    const PaneView& View() const { return m_view; }
    bool HasMark() const { return m_hasMark; }
    int MarkX() const { return m_markX; }
    int MarkY() const { return m_markY; }
    // The mark stands for the pointer over the other pane: it is drawn as a cross.
    bool MarkIsEcho() const { return m_markIsEcho; }
    // While the pointer is over this pane: where, and the readout shown beside it.
    bool PointerOver() const { return m_pointerOver; }
    ViewPoint PointerAt() const { return m_pointerAt; }
    const std::string& Readout() const { return m_readout; }

    // The caption's first part, set by the window: what the picture is. The pane adds the
    // picture's size and the zoom.
    void SetCaption(const std::string& label);
    const std::string& Caption() const { return m_caption; }
    // The whole caption as it reads; empty without a picture or a label.
    std::string CaptionText() const;

    // What the user does in the control (pane coordinates).
    void ZoomIn(ViewPoint around);
    void ZoomOut(ViewPoint around);
    void PanBy(double dx, double dy);
    void ShowWhole();
    // One picture pixel per device pixel around a pane point.
    void ShowActualPixels(ViewPoint around);
    // How the whole view fits the picture (by the link, for both panes).
    void SetFitMode(FitMode mode);
    void PointTo(ViewPoint at);
    void PointerLeft();
    void SetClientSize(int width, int height); // by the control when it is resized
    void SetDeviceRatio(double ratio);         // by the control, with its size

    // The picture pixel the user chose with a Ctrl+click or where the context menu opened,
    // found through the view at that moment; false when that point showed no pixel.
    void ChooseAt(ViewPoint at);
    bool ChosenPixel(int& x, int& y) const;
    // The pane point of the last choice, pixel or not; false before any choice.
    bool ChosenPoint(ViewPoint& at) const;

    // A seed drawn as a small cross on the pixel until hidden or another picture is shown.
    void ShowSeed(int x, int y);
    void HideSeed();
    bool HasSeed() const { return m_hasSeed; }
    int SeedX() const { return m_seedX; }
    int SeedY() const { return m_seedY; }

    // By the link.
    void SetListener(PaneListener* listener) { m_listener = listener; }
    void FollowView(const PaneView& view);
    void ResetView();
    void SetMark(bool marked, int x = 0, int y = 0, bool echo = false);
    void SetReadout(const std::string& text);
    // The pixel under the pointer; false when the pointer shows none.
    bool PointedPixel(int& x, int& y) const;

private:
    void Show(const picture::Picture& picture);
    void ViewChanged();
    void PointerMoved();
    void Refresh();

    picture::Picture m_picture;
    PaneDisplay* m_widget = nullptr;
    PaneListener* m_listener = nullptr;
    PaneView m_view;
    bool m_pointerOver = false;
    ViewPoint m_pointerAt;
    bool m_hasMark = false;
    bool m_markIsEcho = false;
    int m_markX = 0;
    int m_markY = 0;
    std::string m_readout;
    std::string m_caption;
    bool m_hasChosen = false;
    bool m_hasChosenPoint = false;
    ViewPoint m_chosenAt;
    int m_chosenX = 0;
    int m_chosenY = 0;
    bool m_hasSeed = false;
    int m_seedX = 0;
    int m_seedY = 0;
};

} // namespace panes
