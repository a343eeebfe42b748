// The control behind a picture pane: a black frame, or the pane's picture stretched over it
// or zoomed. The wheel zooms around the pointer, a left drag pans, a double click returns to
// the whole picture; the pointer's pixel is outlined and read out. A seed shows as a cross.
#pragma once

#include "panes/Pane.h"
#include "panes/ZoomedPicture.h"
#include "picture/Picture.h"

#include <QPixmap>
#include <QPointF>
#include <QSize>
#include <QWidget>

namespace panes {

class PaneWidget : public QWidget, public PaneDisplay
{
    Q_OBJECT

public:
    explicit PaneWidget(QWidget* parent = nullptr);
    ~PaneWidget() override;

    // The picture painted from now on; a null picture shows the frame again.
    void SetPicture(const picture::Picture& picture) override;
    const picture::Picture& Shown() const { return m_picture; }
    // Bytes held for zoomed views besides the picture: its reduced copies and the rendering.
    std::size_t ZoomBytes() const { return m_zoomed.ExtraBytes(); }

    void Repaint() override { update(); }
    int DisplayWidth() const override { return width(); }
    int DisplayHeight() const override { return height(); }
    double DeviceRatio() const override { return devicePixelRatioF(); }
    void Bind(Pane* pane) override { m_pane = pane; }
    Pane* BoundPane() const override { return m_pane; }

    // From now on a right-click asks for a context menu, and a Ctrl+click (left button) is a
    // choice of a pixel rather than the start of a drag.
    void EnableMenu() { m_hasMenu = true; }
    void EnableCtrlClick() { m_takesCtrlClick = true; }
    // Asks for the menu as a right-click at this point of the control would (the Menu key).
    void RequestMenuAt(QPoint at);

signals:
    // The pane has chosen the pixel under the point first (Pane::ChooseAt).
    void CtrlClicked();
    void MenuRequested(QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The picture scaled to the widget's current size in device pixels, made once per size:
    // a repaint only copies it to the screen.
    const QPixmap& Scaled();
    QRect WholeRect() const;
    void PrepareZoomAhead();
    void PaintOverlays(QPainter& painter);

    picture::Picture m_picture;
    QPixmap m_scaled;
    ZoomedPicture m_zoomed;
    QSize m_scaledFor; // the size m_scaled was made for, even when making it failed
    Pane* m_pane = nullptr;
    bool m_dragging = false;
    QPointF m_dragFrom;
    int m_wheelAngle = 0; // eighths of a degree not yet turned into steps
    bool m_hasMenu = false;
    bool m_takesCtrlClick = false;
    bool m_copiesAhead = false; // the reduced copies of this picture were asked for
};

} // namespace panes
