// The control behind a picture pane: a black frame, or the pane's picture stretched over it
// or zoomed. The wheel zooms around the pointer, a left drag pans, a double click returns to
// the whole picture; the pointer's pixel is outlined and read out.
#pragma once

#include "ZoomedPicture.h"

#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QSize>
#include <QWidget>

namespace winsys {

class Pane;

class PaneWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PaneWidget(QWidget* parent = nullptr);
    ~PaneWidget() override;

    // The picture painted from now on; a null image shows the frame again.
    void SetPicture(const QImage& image);
    const QImage& Image() const { return m_image; }

    // The pane attached to this control (set by Pane::Attach and Pane::Detach).
    void Bind(Pane* pane) { m_pane = pane; }
    Pane* BoundPane() const { return m_pane; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The picture scaled to the widget's current size in device pixels, made once per size.
    const QPixmap& Scaled();
    void PaintOverlays(QPainter& painter);

    QImage m_image;
    QPixmap m_scaled;
    ZoomedPicture m_zoomed;
    Pane* m_pane = nullptr;
    bool m_dragging = false;
    QPointF m_dragFrom;
    int m_wheelAngle = 0; // eighths of a degree not yet turned into steps
};

} // namespace winsys
