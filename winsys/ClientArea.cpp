#include "winsys/ClientArea.h"

#include <QResizeEvent>

namespace winsys {

// Starts at the template size, so controls added later sit where the template put them.
ClientArea::ClientArea(QSize templateSize, QWidget* parent)
    : QWidget(parent), m_templateSize(templateSize)
{
    resize(templateSize);
}

void ClientArea::Follow(QWidget* control, QRect initial, const res::LayoutEntry& entry)
{
    m_followers.push_back({control, initial, entry});
    Place(m_followers.back(), size() - m_templateSize);
}

void ClientArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize change = event->size() - m_templateSize;
    for (const Follower& follower : m_followers)
        Place(follower, change);
}

// Whole percentages of the change, truncated toward zero.
void ClientArea::Place(const Follower& follower, QSize change) const
{
    const res::LayoutEntry& e = follower.entry;
    const QRect& r = follower.initial;
    const int dx = change.width();
    const int dy = change.height();
    follower.control->setGeometry(r.x() + dx * e.moveX / 100, r.y() + dy * e.moveY / 100,
                                  r.width() + dx * e.sizeX / 100, r.height() + dy * e.sizeY / 100);
}

} // namespace winsys
