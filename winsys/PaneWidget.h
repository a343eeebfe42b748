// The control behind a picture pane: a black frame, or the pane's picture stretched over it.
#pragma once

#include <QImage>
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

    // The picture painted from now on; a null image shows the frame again.
    void SetPicture(const QImage& image);
    const QImage& Image() const { return m_image; }

    // The pane attached to this control (set by Pane::Attach and Pane::Detach).
    void Bind(Pane* pane) { m_pane = pane; }
    Pane* BoundPane() const { return m_pane; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture scaled to the widget's current size in device pixels, made once per size.
    const QPixmap& Scaled();

    QImage m_image;
    QPixmap m_scaled;
    Pane* m_pane = nullptr;
};

} // namespace winsys
