// Where a parameter dialog goes: never over the right pane, over as little of the left pane as
// the screen leaves room for. The main window below is the one of the real program on a
// 1920 x 1080 screen (the panes at 75-326 and 350-601 of 608 dialog units across).
#include "winsys/PlaceAway.h"

#include <gtest/gtest.h>

namespace {

using winsys::AwayRequest;
using winsys::PlaceAway;

long long Covered(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

// A main window of the given frame, its panes where the template puts them.
AwayRequest Request(const QRect& owner, const QSize& dialog, const QRect& area)
{
    const double unit = owner.width() / 608.0;
    const auto across = [&](int units) { return owner.left() + static_cast<int>(units * unit); };
    const int top = owner.top() + owner.height() / 10;
    const int height = owner.height() * 8 / 10;
    AwayRequest r;
    r.outer = dialog;
    r.area = area;
    r.owner = owner;
    r.over = QRect(QPoint(across(75), top), QPoint(across(326), top + height));
    r.keep = QRect(QPoint(across(350), top), QPoint(across(601), top + height));
    r.levelTop = top;
    return r;
}

const QRect kScreen(0, 0, 1920, 1080);

TEST(DialogPlacement, BesideTheWindowWhenThereIsRoom)
{
    // Scale 1: 417 pixels free on the left, 438 on the right.
    const AwayRequest r = Request(QRect(417, 260, 1065, 560), QSize(400, 200), kScreen);
    const QRect place = PlaceAway(r);
    EXPECT_EQ(place.left(), r.owner.right() + 1) << "right of the window";
    EXPECT_EQ(place.top(), r.levelTop);
    // Without room on the right, on the left.
    const AwayRequest left = Request(QRect(470, 260, 1065, 560), QSize(400, 200), kScreen);
    EXPECT_EQ(PlaceAway(left).right(), left.owner.left() - 1);
}

TEST(DialogPlacement, BelowOrAboveWhenTheSidesAreTooNarrow)
{
    const AwayRequest r = Request(QRect(100, 100, 1720, 600), QSize(500, 300), kScreen);
    const QRect place = PlaceAway(r);
    EXPECT_EQ(Covered(place, r.owner), 0);
    EXPECT_GT(place.top(), r.owner.bottom());
    const AwayRequest low = Request(QRect(100, 400, 1720, 600), QSize(500, 300), kScreen);
    EXPECT_LT(PlaceAway(low).bottom(), low.owner.top());
}

// Scales 1.5 and 2: the window leaves no room the dialog fits in. It keeps off the right pane
// and covers less of the left one than a dialog centred over it would; always on the screen.
TEST(DialogPlacement, CoversLeastOfTheLeftPaneWhenNothingIsFree)
{
    const struct
    {
        QRect owner;
        QSize dialog;
    } cases[] = {
        {QRect(160, 110, 1598, 840), QSize(600, 330)},
        {QRect(0, 0, 1920, 1050), QSize(790, 440)},
        {QRect(0, 0, 1920, 1080), QSize(1000, 1080)},
    };
    for (const auto& c : cases) {
        const AwayRequest r = Request(c.owner, c.dialog, kScreen);
        const QRect place = PlaceAway(r);
        SCOPED_TRACE(c.dialog.width());
        EXPECT_TRUE(kScreen.contains(place));
        EXPECT_EQ(Covered(place, r.keep), 0);
        QRect centred(QPoint(), c.dialog);
        centred.moveCenter(r.over.center());
        EXPECT_LT(Covered(place, r.over), Covered(centred, r.over));
    }
}

// A dialog that cannot miss the right pane covers as little of it as it can.
TEST(DialogPlacement, ThePaneToKeepComesFirst)
{
    const AwayRequest r = Request(QRect(0, 0, 800, 600), QSize(700, 500), QRect(0, 0, 800, 600));
    const QRect place = PlaceAway(r);
    EXPECT_EQ(place.left(), 0);
    EXPECT_LT(Covered(place, r.keep), Covered(QRect(QPoint(100, 0), r.outer), r.keep));
}

} // namespace
