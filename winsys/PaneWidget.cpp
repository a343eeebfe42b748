#include "PaneWidget.h"

#include "Pane.h"
#include "PaneScaling.h"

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

void PaneWidget::SetPicture(const Picture& picture)
{
    m_picture = picture;
    m_scaled = QPixmap();
    m_scaledFor = QSize();
    update();
}

// No background is filled: what the picture leaves transparent shows the dialog behind it.
void PaneWidget::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    // Without memory for the scaled copy the pane shows its frame rather than nothing.
    if (m_picture.IsNull() || Scaled().isNull()) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    painter.drawPixmap(rect(), m_scaled);
}

const QPixmap& PaneWidget::Scaled()
{
    const qreal ratio = devicePixelRatioF();
    const QSize target = size() * ratio;
    if (m_scaledFor != target) {
        m_scaledFor = target;
        m_scaled = QPixmap::fromImage(ScaleToSize(m_picture.Image(), target));
        m_scaled.setDevicePixelRatio(ratio);
    }
    return m_scaled;
}

} // namespace winsys
