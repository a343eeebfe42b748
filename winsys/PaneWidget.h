// The control behind a picture pane: a black frame, or the pane's picture stretched over it.
#pragma once

#include "Picture.h"

#include <QPixmap>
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

    // The picture painted from now on; a null picture shows the frame again.
    void SetPicture(const Picture& picture);
    const Picture& Shown() const { return m_picture; }

    // The pane attached to this control (set by Pane::Attach and Pane::Detach).
    void Bind(Pane* pane) { m_pane = pane; }
    Pane* BoundPane() const { return m_pane; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture scaled to the widget's current size in device pixels, made once per size:
    // a repaint only copies it to the screen.
    const QPixmap& Scaled();

    Picture m_picture;
    QPixmap m_scaled;
    QSize m_scaledFor; // the size m_scaled was made for, even when making it failed
    Pane* m_pane = nullptr;
};

} // namespace winsys
