#include "winsys/ClientArea.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace winsys {
namespace {

// The smallest share of the template's size the layout is scaled to.
constexpr double kSmallestScale = 0.5;

int Scaled(double value, double factor)
{
    return static_cast<int>(std::lround(value * factor));
}

// Where a control starts and how long it is along one direction, the client 'extent' long
// where the template was 'full' long. Beyond the template it follows the entry's percentages
// ('move', 'size'); below it the layout scales: a control that grows with the client shrinks
// with it, one of fixed length keeps that length, its centre moving in proportion.
std::pair<int, int> Along(int start, int length, int move, int size, int full, int extent)
{
    const int change = extent - full;
    if (change >= 0 || full <= 0)
        return {start + change * move / 100, length + change * size / 100};
    const double factor = static_cast<double>(extent) / full;
    if (size > 0)
        return {Scaled(start, factor), Scaled(length, factor)};
    return {Scaled(start + length / 2.0, factor) - length / 2, length};
}

} // namespace

// Starts at the template size, so controls added later sit where the template put them.
ClientArea::ClientArea(QSize templateSize, QWidget* parent)
    : QWidget(parent), m_templateSize(templateSize), m_fittedSize(templateSize)
{
    resize(templateSize);
}

void ClientArea::Follow(QWidget* control, QRect initial, const res::LayoutEntry& entry)
{
    m_followers.push_back({control, initial, entry});
    m_followers.back().control->setGeometry(Placed(m_followers.back(), size()));
}

// One scale for both directions keeps the layout's proportions; it is the largest that fits
// the room, raised until the controls keep inside the client and apart.
void ClientArea::FitInto(QSize room)
{
    const double wanted = std::min({1.0, double(room.width()) / m_templateSize.width(),
                                    double(room.height()) / m_templateSize.height()});
    double scale = std::max(wanted, kSmallestScale);
    QSize size;
    for (;; scale = std::min(1.0, scale + 0.01)) {
        size = QSize(Scaled(m_templateSize.width(), scale), Scaled(m_templateSize.height(), scale));
        if (scale >= 1.0 || KeepsApart(size))
            break;
    }
    m_fittedSize = size;
    setMinimumSize(m_fittedSize);
    updateGeometry();
}

// Every control inside the client, and none meets one it does not meet in the template.
bool ClientArea::KeepsApart(QSize size) const
{
    const QRect client(QPoint(0, 0), size);
    for (std::size_t i = 0; i < m_followers.size(); ++i) {
        const QRect a = Placed(m_followers[i], size);
        if (!client.contains(a))
            return false;
        for (std::size_t j = i + 1; j < m_followers.size(); ++j)
            if (!m_followers[i].initial.intersects(m_followers[j].initial) &&
                a.intersects(Placed(m_followers[j], size)))
                return false;
    }
    return true;
}

void ClientArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (const Follower& follower : m_followers)
        follower.control->setGeometry(Placed(follower, event->size()));
}

QRect ClientArea::Placed(const Follower& follower, QSize size) const
{
    const res::LayoutEntry& e = follower.entry;
    const QRect& r = follower.initial;
    const auto [x, w] =
        Along(r.x(), r.width(), e.moveX, e.sizeX, m_templateSize.width(), size.width());
    const auto [y, h] =
        Along(r.y(), r.height(), e.moveY, e.sizeY, m_templateSize.height(), size.height());
    return QRect(x, y, w, h);
}

} // namespace winsys
