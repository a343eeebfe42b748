// A picture pane: a black-framed control that keeps the picture last drawn into it and
// repaints it whenever the window system asks: stretched to the whole client area, or the
// region the user zoomed to.
#pragma once

#include "panes/PaneView.h"
#include "picture/Picture.h"

#include <string>

namespace panes {

class PaneLink;
class PaneWidget;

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
    int ClientWidth() const;
    int ClientHeight() const;

    void Attach(PaneWidget* widget); // by the data exchange
    void Detach();

    // The region shown, and the pixel the pointer marks (in this pane or its linked one).
    const PaneView& View() const { return m_view; }
    bool HasMark() const { return m_hasMark; }
    int MarkX() const { return m_markX; }
    int MarkY() const { return m_markY; }
    // While the pointer is over this pane: where, and the readout shown beside it.
    bool PointerOver() const { return m_pointerOver; }
    ViewPoint PointerAt() const { return m_pointerAt; }
    const std::string& Readout() const { return m_readout; }

    // What the user does in the control (pane coordinates).
    void ZoomIn(ViewPoint around);
    void ZoomOut(ViewPoint around);
    void PanBy(double dx, double dy);
    void ShowWhole();
    void PointTo(ViewPoint at);
    void PointerLeft();
    void SetClientSize(int width, int height); // by the control when it is resized

    // The picture pixel the user chose with a Ctrl+click or where the context menu opened,
    // found through the view at that moment; false when that point showed no pixel.
    void ChooseAt(ViewPoint at);
    bool ChosenPixel(int& x, int& y) const;

    // A seed drawn as a small cross on the pixel until hidden or another picture is shown.
    void ShowSeed(int x, int y);
    void HideSeed();
    bool HasSeed() const { return m_hasSeed; }
    int SeedX() const { return m_seedX; }
    int SeedY() const { return m_seedY; }

    // By the link.
    void SetLink(PaneLink* link) { m_link = link; }
    void FollowView(const PaneView& view);
    void ResetView();
    void SetMark(bool marked, int x = 0, int y = 0);
    void SetReadout(const std::string& text);
    // The pixel under the pointer; false when the pointer shows none.
    bool PointedPixel(int& x, int& y) const;

private:
    void Show(const picture::Picture& picture);
    void ViewChanged();
    void PointerMoved();
    void Refresh();

    picture::Picture m_picture;
    PaneWidget* m_widget = nullptr;
    PaneLink* m_link = nullptr;
    PaneView m_view;
    bool m_pointerOver = false;
    ViewPoint m_pointerAt;
    bool m_hasMark = false;
    int m_markX = 0;
    int m_markY = 0;
    std::string m_readout;
    bool m_hasChosen = false;
    int m_chosenX = 0;
    int m_chosenY = 0;
    bool m_hasSeed = false;
    int m_seedX = 0;
    int m_seedY = 0;
};

} // namespace panes
