#include "winsys/PlaceAway.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace winsys {
namespace {

// A rectangle of the size moved as little as possible to lie inside the area.
QRect Inside(QRect rect, const QRect& area)
{
    rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() - rect.width() + 1)));
    rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() - rect.height() + 1)));
    return rect;
}

long long Covered(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

// The places worth trying, the usual ones first: beside, below, above; then every pairing of
// the edges of the opener, of the controls and of the screen, which finds the corners and
// strips a large window leaves free.
std::vector<QPoint> Candidates(const AwayRequest& r)
{
    const int w = r.outer.width(), h = r.outer.height();
    const int right = r.owner.right() + 1, left = r.owner.left() - w;
    const int below = r.owner.bottom() + 1, above = r.owner.top() - h;
    const int underOver = r.over.center().x() - w / 2;
    std::vector<QPoint> points = {
        {right, r.levelTop}, {left, r.levelTop}, {underOver, below}, {underOver, above}};
    const int xs[] = {
        right,        left, underOver, r.area.left(), r.area.right() - w + 1, r.keep.left() - w,
        r.over.left()};
    const int ys[] = {r.levelTop,
                      below,
                      above,
                      r.area.top(),
                      r.area.bottom() - h + 1,
                      r.over.top(),
                      r.over.bottom() - h + 1};
    for (int x : xs)
        for (int y : ys)
            points.emplace_back(x, y);
    return points;
}

} // namespace

QRect PlaceAway(const AwayRequest& r)
{
    QRect best;
    std::tuple<long long, long long, long long> bestCost;
    for (const QPoint& point : Candidates(r)) {
        const QRect place = Inside(QRect(point, r.outer), r.area);
        const auto cost = std::make_tuple(Covered(place, r.keep), Covered(place, r.over),
                                          Covered(place, r.owner));
        if (best.isNull() || cost < bestCost) {
            best = place;
            bestCost = cost;
        }
    }
    return best;
}

} // namespace winsys
