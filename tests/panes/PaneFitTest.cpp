// The whole view with the picture's aspect, 1 : 1 in device pixels and the zoom steps between
// the fit and the deepest zoom, over pictures wider, taller and smaller than the pane, at the
// screen scales 1, 1.5 and 2.
#include "panes/Pane.h"
#include "panes/PaneLink.h"
#include "panes/PaneView.h"
#include "picture/Picture.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using panes::FitMode;
using panes::PaneView;
using panes::ViewPoint;

struct Sizes
{
    int pictureWidth, pictureHeight, paneWidth, paneHeight;
    double ratio;
};

const Sizes kSizes[] = {
    {900, 300, 440, 460, 1},      // wide: empty bands above and below
    {300, 900, 440, 460, 1.5},    // tall: empty bands left and right
    {4000, 3000, 440, 460, 2},    // a photo
    {11547, 8660, 661, 697, 1.5}, // 100 MP in a pane at 1.5
    {7, 5, 440, 460, 1},          // smaller than the pane
    {440, 460, 440, 460, 2},      // the pane's own shape
    {1, 300, 61, 37, 1},          // one column
};

std::string Describe(const Sizes& s)
{
    std::ostringstream out;
    out << s.pictureWidth << "x" << s.pictureHeight << " in " << s.paneWidth << "x" << s.paneHeight
        << " at " << s.ratio;
    return out.str();
}

PaneView ViewOf(const Sizes& s, FitMode mode)
{
    PaneView view;
    view.SetDeviceRatio(s.ratio);
    view.SetFitMode(mode);
    view.SetPictureSize(s.pictureWidth, s.pictureHeight);
    view.SetPaneSize(s.paneWidth, s.paneHeight);
    return view;
}

// The picture's rectangle in the pane.
struct Placed
{
    ViewPoint first, last;
};

Placed PlacedIn(const PaneView& view)
{
    return {view.ToPane({0, 0}),
            view.ToPane({double(view.PictureWidth()), double(view.PictureHeight())})};
}

TEST(PaneFit, KeepingTheAspectCentresTheWholePictureAndLeavesTheRestEmpty)
{
    for (const Sizes& s : kSizes) {
        const PaneView view = ViewOf(s, FitMode::Aspect);
        const std::string where = Describe(s);
        ASSERT_TRUE(view.IsWhole()) << where;
        EXPECT_EQ(view.ScaleX(), view.ScaleY()) << where << ": square pixels";
        const Placed placed = PlacedIn(view);
        const double width = placed.last.x - placed.first.x;
        const double height = placed.last.y - placed.first.y;
        // A circle stays round: the picture's own aspect.
        EXPECT_NEAR(width / height, double(s.pictureWidth) / s.pictureHeight, 1e-9) << where;
        // It touches two opposite edges and is centred between the other two.
        const bool byWidth = std::abs(width - s.paneWidth) < 1e-9;
        EXPECT_TRUE(byWidth || std::abs(height - s.paneHeight) < 1e-9) << where;
        EXPECT_NEAR(placed.first.x, s.paneWidth - placed.last.x, 1e-9) << where;
        EXPECT_NEAR(placed.first.y, s.paneHeight - placed.last.y, 1e-9) << where;
        int x = -1, y = -1;
        ASSERT_TRUE(view.PixelAt({s.paneWidth / 2.0, s.paneHeight / 2.0}, x, y)) << where;
        EXPECT_EQ(x, s.pictureWidth / 2) << where;
        // The empty part shows no pixel: the readout and a seed by click stay silent there.
        if (placed.first.y >= 1) {
            EXPECT_FALSE(view.PixelAt({s.paneWidth / 2.0, placed.first.y / 2}, x, y)) << where;
        }
        if (placed.first.x >= 1) {
            EXPECT_FALSE(view.PixelAt({placed.first.x / 2, s.paneHeight / 2.0}, x, y)) << where;
        }
    }
}

TEST(PaneFit, ActualPixelsIsOnePicturePixelPerDevicePixelAroundThePoint)
{
    for (const FitMode mode : {FitMode::Stretch, FitMode::Aspect})
        for (const Sizes& s : kSizes) {
            PaneView view = ViewOf(s, mode);
            const std::string where = Describe(s);
            const ViewPoint around{s.paneWidth * 0.3, s.paneHeight * 0.6};
            const ViewPoint fixed = view.ToPicture(around);
            ASSERT_TRUE(view.ShowActualPixels(around)) << where;
            EXPECT_TRUE(view.IsActualPixels()) << where;
            EXPECT_DOUBLE_EQ(view.ScaleX() * s.ratio, 1.0) << where;
            EXPECT_FALSE(view.ShowActualPixels(around)) << where << ": already there";
            // Every device pixel shows one whole picture pixel: the origin is on the grid.
            EXPECT_EQ(view.OriginX(), std::round(view.OriginX())) << where;
            EXPECT_EQ(view.OriginY(), std::round(view.OriginY())) << where;
            // The point stays under the pointer (to the grid's pixel) unless an edge stops it.
            const ViewPoint now = view.ToPicture(around);
            const ViewPoint end = view.ToPicture({double(s.paneWidth), double(s.paneHeight)});
            if (view.OriginX() > 0 && end.x < s.pictureWidth) {
                EXPECT_NEAR(now.x, fixed.x, 0.5 + 1e-9) << where;
            }
            if (view.OriginY() > 0 && end.y < s.pictureHeight) {
                EXPECT_NEAR(now.y, fixed.y, 0.5 + 1e-9) << where;
            }
        }
}

TEST(PaneFit, StepsOfAtMostAQuarterFromTheFitToTheDeepestZoomAndBackInEitherMode)
{
    for (const FitMode mode : {FitMode::Stretch, FitMode::Aspect})
        for (const Sizes& s : kSizes) {
            PaneView view = ViewOf(s, mode);
            const std::string where = Describe(s) + (mode == FitMode::Aspect ? " aspect" : "");
            const ViewPoint at{s.paneWidth * 0.4, s.paneHeight * 0.5};
            double previous = view.FitScale();
            int steps = 0;
            while (view.ZoomIn(at)) {
                ASSERT_LT(++steps, 80) << where;
                EXPECT_LE(view.ScaleX(), previous * PaneView::kZoomStep * (1 + 1e-9)) << where;
                EXPECT_TRUE(view.ScaleX() > previous || view.ScaleX() == view.MaxScale()) << where;
                previous = view.ScaleX();
            }
            // 3200 % counts device pixels.
            EXPECT_DOUBLE_EQ(view.ScaleX(),
                             std::max(PaneView::kMaxScale / s.ratio, view.FitScale()))
                << where;
            for (int i = 0; i < 80 && view.ZoomOut(at); ++i) {
            }
            EXPECT_TRUE(view.IsWhole()) << where << ": back at the fit";
            EXPECT_EQ(view.Fit(), mode) << where;

            // From 1 : 1, wherever it lies between the steps, out reaches the fit too.
            view.ShowActualPixels(at);
            for (int i = 0; i < 80 && view.ZoomOut(at); ++i) {
            }
            EXPECT_TRUE(view.IsWhole()) << where << ": from 1 : 1";
        }
}

TEST(PaneFit, TheModeChangesOnlyTheWholeViewAndTravelsWithTheView)
{
    const Sizes s{900, 300, 440, 460, 1};
    PaneView view = ViewOf(s, FitMode::Stretch);
    EXPECT_FALSE(view.SetFitMode(FitMode::Stretch)) << "nothing to change";
    EXPECT_TRUE(view.SetFitMode(FitMode::Aspect)) << "the whole view changes";
    view.ZoomIn({220, 230});
    const double scale = view.ScaleX(), originX = view.OriginX();
    EXPECT_FALSE(view.SetFitMode(FitMode::Stretch)) << "a zoomed view looks the same";
    EXPECT_EQ(view.ScaleX(), scale);
    EXPECT_EQ(view.OriginX(), originX);

    PaneView follower = ViewOf(s, FitMode::Aspect);
    EXPECT_TRUE(follower.Follow(view));
    follower.ShowWhole();
    EXPECT_EQ(follower.Fit(), FitMode::Stretch);
}

picture::Picture Grey(int width, int height)
{
    static const std::vector<unsigned char> pixels(4000 * 3000, 128);
    return picture::Picture::FromPixels({width, height, 1, pixels.data(), std::size_t(width)});
}

TEST(PaneFit, TheLinkSetsBothPanesAndOneToOneGoesAroundTheMenuThePointerOrTheCentre)
{
    panes::Pane left, right;
    panes::PaneLink link(left, right);
    for (panes::Pane* pane : {&left, &right})
        pane->SetClientSize(400, 300);
    left.Draw(Grey(2000, 1500));
    right.Draw(Grey(2000, 1500));
    link.SetFitMode(FitMode::Aspect);
    EXPECT_EQ(left.View().Fit(), FitMode::Aspect);
    EXPECT_EQ(right.View().Fit(), FitMode::Aspect);
    EXPECT_EQ(link.Fit(), FitMode::Aspect);

    struct Case
    {
        const char* name;
        bool menuOnRight;
        bool pointerOnLeft;
        ViewPoint around; // where the picture point stays
    };
    const Case cases[] = {
        {"the right pane's menu", true, false, {100, 50}},
        {"the pointer over the left pane", false, true, {300, 200}},
        {"the keys alone: the centre", false, false, {200, 150}},
    };
    for (const Case& c : cases) {
        link.ShowWhole();
        panes::Pane& pane = c.menuOnRight ? right : left;
        const ViewPoint fixed = pane.View().ToPicture(c.around);
        if (c.menuOnRight)
            right.ChooseAt(c.around);
        if (c.pointerOnLeft)
            left.PointTo(c.around);
        else
            left.PointerLeft();
        link.ShowActualPixels(c.menuOnRight ? &right : nullptr);
        ASSERT_TRUE(pane.View().IsActualPixels()) << c.name;
        EXPECT_NEAR(pane.View().ToPicture(c.around).x, fixed.x, 0.5) << c.name;
        EXPECT_NEAR(pane.View().ToPicture(c.around).y, fixed.y, 0.5) << c.name;
        // Linked like the zoom.
        EXPECT_EQ(left.View().OriginX(), right.View().OriginX()) << c.name;
        EXPECT_TRUE(left.View().IsActualPixels() && right.View().IsActualPixels()) << c.name;
    }
}

} // namespace
