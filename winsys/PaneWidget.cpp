#include "PaneWidget.h"

#include "Pane.h"

#include <QPainter>

namespace winsys {

PaneWidget::PaneWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

// The pane outlives its window; it must not keep pointing here.
PaneWidget::~PaneWidget()
{
    if (m_pane)
        m_pane->Detach();
}

void PaneWidget::SetPicture(const QImage& image)
{
    m_image = image;
    m_scaled = QPixmap();
    update();
}

// No background is filled: what the picture leaves transparent shows the dialog behind it.
void PaneWidget::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    if (m_image.isNull()) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    painter.drawPixmap(rect(), Scaled());
}

const QPixmap& PaneWidget::Scaled()
{
    const qreal ratio = devicePixelRatioF();
    const QSize target = size() * ratio;
    if (m_scaled.isNull() || m_scaled.size() != target) {
        m_scaled = QPixmap::fromImage(
            m_image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(ratio);
    }
    return m_scaled;
}

} // namespace winsys
