#include "panes/PaneWidget.h"

#include "panes/Pane.h"
#include "panes/PaneCaption.h"
#include "panes/PaneOverlay.h"
#include "panes/PaneScaling.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace panes {
namespace {

// One notch of an ordinary mouse wheel.
constexpr int kWheelNotch = 120;

// The pointer stands on a screen pixel; its centre is the point that the view maps.
ViewPoint CentreOf(const QPointF& position)
{
    return {position.x() + 0.5, position.y() + 0.5};
}

// A black line, one logical pixel rounded to whole device pixels, on the outermost device
// pixels the widget covers whole. At a fractional scale the widget may start halfway into a
// device pixel it shares with its neighbour: a line at its logical edge lands there and is
// lost (the top and left lines at 1.5).
void PaintFrame(QPainter& painter, const QWidget& widget)
{
    const qreal ratio = widget.devicePixelRatioF();
    const QPointF origin = QPointF(widget.mapTo(widget.window(), QPoint(0, 0))) * ratio;
    const QPointF end = origin + QPointF(widget.width(), widget.height()) * ratio;
    const QRectF inside(QPointF(std::ceil(origin.x()), std::ceil(origin.y())) - origin,
                        QPointF(std::floor(end.x()), std::floor(end.y())) - origin);
    const qreal line = std::max(1.0, std::round(ratio));
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    painter.fillRect(QRectF(inside.left(), inside.top(), inside.width(), line), Qt::black);
    painter.fillRect(QRectF(inside.left(), inside.bottom() - line, inside.width(), line),
                     Qt::black);
    painter.fillRect(QRectF(inside.left(), inside.top(), line, inside.height()), Qt::black);
    painter.fillRect(QRectF(inside.right() - line, inside.top(), line, inside.height()), Qt::black);
    painter.restore();
}

} // namespace

PaneWidget::PaneWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

// The pane outlives its window; it must not keep pointing here.
PaneWidget::~PaneWidget()
{
    if (m_pane)
        m_pane->Detach();
}

void PaneWidget::SetPicture(const picture::Picture& picture)
{
    m_picture = picture;
    m_scaled = QPixmap();
    m_scaledFor = QSize();
    m_zoomed.SetImage(picture.Image());
    m_copiesAhead = false;
    update();
}

// After the first paint of a picture, once the events waiting behind it are handled.
void PaneWidget::PrepareZoomAhead()
{
    if (m_copiesAhead || m_picture.IsNull())
        return;
    m_copiesAhead = true;
    QTimer::singleShot(0, this, [this] { m_zoomed.PrepareAhead(); });
}

// No background is filled: what the picture leaves transparent shows the dialog behind it.
void PaneWidget::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    // Without memory for the scaled copy the pane shows its frame rather than nothing.
    if (m_picture.IsNull() || Scaled().isNull()) {
        PaintFrame(painter, *this);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    if (!m_pane || m_pane->View().IsWhole()) {
        painter.drawPixmap(QPointF(WholeRect().topLeft()) / ratio, m_scaled);
    } else {
        const QPixmap& zoomed = m_zoomed.Render(m_pane->View(), ratio);
        if (zoomed.isNull()) {
            painter.drawPixmap(QPointF(WholeRect().topLeft()) / ratio, m_scaled);
            painter.fillRect(rect(), QColor(0, 0, 0, 140));
            painter.setPen(Qt::white);
            painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, ZoomFailedText());
            return;
        }
        painter.drawPixmap(QPointF(PictureDeviceRect(m_pane->View(), ratio).topLeft()) / ratio,
                           zoomed);
    }
    // Where the picture leaves part of the pane empty, the frame still shows the pane.
    if (m_pane && !m_pane->View().IsEmpty() &&
        PictureDeviceRect(m_pane->View(), ratio) != QRect(QPoint(0, 0), size() * ratio))
        PaintFrame(painter, *this);
    PaintOverlays(painter);
    PrepareZoomAhead();
}

void PaneWidget::PaintOverlays(QPainter& painter)
{
    if (!m_pane)
        return;
    const PaneView& view = m_pane->View();
    if (m_pane->HasSeed())
        PaintSeed(painter, view, m_pane->SeedX(), m_pane->SeedY());
    if (m_pane->HasMark() && m_pane->MarkIsEcho())
        PaintPointerEcho(painter, view, m_pane->MarkX(), m_pane->MarkY());
    else if (m_pane->HasMark())
        PaintOutline(painter, view, m_pane->MarkX(), m_pane->MarkY());
    int x = 0, y = 0;
    QRect readout;
    if (!m_pane->Readout().empty() && m_pane->PointedPixel(x, y)) {
        const ViewPoint at = m_pane->PointerAt();
        readout = PaintReadout(painter, QString::fromStdString(m_pane->Readout()), view,
                               QPoint(int(at.x), int(at.y)), x, y);
    }
    PaintCaption(painter, m_pane->Caption(), view, readout);
}

// Where the whole view's picture goes, in device pixels: the whole control, or the middle
// part that keeps the picture's aspect.
QRect PaneWidget::WholeRect() const
{
    const qreal ratio = devicePixelRatioF();
    if (!m_pane || m_pane->View().Fit() == FitMode::Stretch || m_pane->View().IsEmpty())
        return QRect(QPoint(0, 0), size() * ratio);
    PaneView whole = m_pane->View();
    whole.ShowWhole();
    return PictureDeviceRect(whole, ratio);
}

const QPixmap& PaneWidget::Scaled()
{
    const qreal ratio = devicePixelRatioF();
    const QSize target = WholeRect().size();
    if (m_scaledFor != target) {
        m_scaledFor = target;
        m_scaled = QPixmap::fromImage(ScaleToSize(m_picture.Image(), target));
        m_scaled.setDevicePixelRatio(ratio);
    }
    return m_scaled;
}

void PaneWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pane) {
        m_pane->SetDeviceRatio(devicePixelRatioF());
        m_pane->SetClientSize(width(), height());
    }
}

// A fine-grained wheel turns a step only once a whole notch has added up.
void PaneWidget::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (!m_pane)
        return;
    m_wheelAngle += event->angleDelta().y();
    const ViewPoint around = CentreOf(event->position());
    for (; m_wheelAngle >= kWheelNotch; m_wheelAngle -= kWheelNotch)
        m_pane->ZoomIn(around);
    for (; m_wheelAngle <= -kWheelNotch; m_wheelAngle += kWheelNotch)
        m_pane->ZoomOut(around);
}

void PaneWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_takesCtrlClick && m_pane && event->button() == Qt::LeftButton &&
        event->modifiers() == Qt::ControlModifier) {
        m_pane->ChooseAt(CentreOf(event->localPos()));
        emit CtrlClicked();
        return;
    }
    if (event->button() != Qt::LeftButton || !m_pane || m_pane->View().IsWhole()) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_dragFrom = event->localPos();
    setCursor(Qt::ClosedHandCursor);
}

void PaneWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pane)
        return;
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        const QPointF moved = event->localPos() - m_dragFrom;
        m_dragFrom = event->localPos();
        m_pane->PanBy(moved.x(), moved.y());
    }
    m_pane->PointTo(CentreOf(event->localPos()));
}

void PaneWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

void PaneWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pane)
        m_pane->ShowWhole();
}

void PaneWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_pane)
        m_pane->PointerLeft();
}

void PaneWidget::RequestMenuAt(QPoint at)
{
    if (m_pane)
        m_pane->ChooseAt(CentreOf(at));
    emit MenuRequested(mapToGlobal(at));
}

void PaneWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_hasMenu) {
        QWidget::contextMenuEvent(event);
        return;
    }
    event->accept();
    RequestMenuAt(event->pos());
}

} // namespace panes
