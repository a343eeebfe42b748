// The mapping between pane and picture coordinates, stretched and zoomed, over pictures
// larger than, smaller than and as thin as a pane can show.
#include "panes/PaneView.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using panes::PaneView;
using panes::ViewPoint;

struct Sizes
{
    int pictureWidth, pictureHeight, paneWidth, paneHeight;
};

std::string Describe(const Sizes& s)
{
    std::ostringstream out;
    out << s.pictureWidth << "x" << s.pictureHeight << " in " << s.paneWidth << "x" << s.paneHeight;
    return out.str();
}

const Sizes kSizes[] = {
    {4000, 3000, 440, 460},  // a photo in the main window's pane
    {3000, 4000, 440, 460},  // upright
    {11547, 8660, 440, 460}, // 100 MP
    {440, 460, 440, 460},    // one to one
    {1, 1, 440, 460},        // a single pixel
    {1, 300, 440, 460},      // one column
    {700, 1, 440, 460},      // one row
    {7, 5, 440, 460},        // smaller than the pane
    {300, 200, 61, 37},      // odd pane sizes
    {2, 9000, 50, 20},       // thin and long in a wide pane
};

PaneView ViewOf(const Sizes& s)
{
    PaneView view;
    view.SetPictureSize(s.pictureWidth, s.pictureHeight);
    view.SetPaneSize(s.paneWidth, s.paneHeight);
    return view;
}

// Pointer positions spread over the pane, corners included.
std::vector<ViewPoint> Pointers(const Sizes& s)
{
    std::vector<ViewPoint> points = {{0.5, 0.5},
                                     {s.paneWidth - 0.5, s.paneHeight - 0.5},
                                     {s.paneWidth / 2.0, s.paneHeight / 2.0},
                                     {0.5, s.paneHeight - 0.5}};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> fx(0, s.paneWidth), fy(0, s.paneHeight);
    for (int i = 0; i < 6; ++i)
        points.push_back({fx(random), fy(random)});
    return points;
}

// Along an axis the picture fills, the view shows picture only: it starts at or after the
// picture's origin and ends at or before its far edge. Along an axis it does not fill, the
// picture lies in the middle (within the device grid's half pixel).
void ExpectInsidePicture(const PaneView& view, const std::string& where)
{
    const double eps = 1e-9 * std::max(view.PictureWidth(), view.PictureHeight());
    const ViewPoint first = view.ToPicture({0, 0});
    const ViewPoint last = view.ToPicture({double(view.PaneWidth()), double(view.PaneHeight())});
    const auto expectAxis = [&](double from, double to, int picture, const char* axis) {
        if (to - from <= picture + eps) {
            EXPECT_GE(from, -eps) << where << " " << axis;
            EXPECT_LE(to, picture + eps) << where << " " << axis;
        } else {
            EXPECT_NEAR(from + to, picture, 1 / view.ScaleX() + eps) << where << " " << axis;
        }
    };
    expectAxis(first.x, last.x, view.PictureWidth(), "x");
    expectAxis(first.y, last.y, view.PictureHeight(), "y");
}

// The picture spans the pane along both axes.
bool FillsPane(const PaneView& view)
{
    return view.ScaleX() * view.PictureWidth() >= view.PaneWidth() - 1e-9 &&
           view.ScaleY() * view.PictureHeight() >= view.PaneHeight() - 1e-9;
}

TEST(PaneView, WholeViewStretchesThePictureOverThePane)
{
    for (const Sizes& s : kSizes) {
        const PaneView view = ViewOf(s);
        const std::string where = Describe(s);
        ASSERT_TRUE(view.IsWhole()) << where;
        int x = -1, y = -1;
        ASSERT_TRUE(view.PixelAt({0, 0}, x, y)) << where;
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        ASSERT_TRUE(view.PixelAt({s.paneWidth - 1e-6, s.paneHeight - 1e-6}, x, y)) << where;
        EXPECT_EQ(x, s.pictureWidth - 1) << where;
        EXPECT_EQ(y, s.pictureHeight - 1) << where;
        // Pane pixel centres by the plain proportion.
        for (int px = 0; px < s.paneWidth; px += 17) {
            ASSERT_TRUE(view.PixelAt({px + 0.5, 0.5}, x, y));
            EXPECT_EQ(x, int((px + 0.5) * s.pictureWidth / s.paneWidth)) << where << " " << px;
        }
        EXPECT_FALSE(view.PixelAt({-0.5, 3}, x, y)) << where;
        EXPECT_FALSE(view.PixelAt({3, double(s.paneHeight)}, x, y)) << where;
    }
}

TEST(PaneView, MappingRoundTripsInEveryView)
{
    for (const Sizes& s : kSizes) {
        PaneView view = ViewOf(s);
        for (int step = 0; step < 4; ++step) {
            for (const ViewPoint& p : Pointers(s)) {
                const ViewPoint back = view.ToPane(view.ToPicture(p));
                EXPECT_NEAR(back.x, p.x, 1e-6) << Describe(s) << " step " << step;
                EXPECT_NEAR(back.y, p.y, 1e-6) << Describe(s) << " step " << step;
            }
            view.ZoomIn({s.paneWidth * 0.3, s.paneHeight * 0.6});
        }
    }
}

TEST(PaneView, ZoomingInKeepsThePointersPixelUnderItUpToTheDeepestZoom)
{
    for (const Sizes& s : kSizes)
        for (const ViewPoint& p : Pointers(s)) {
            PaneView view = ViewOf(s);
            const std::string where =
                Describe(s) + " at " + std::to_string(p.x) + "," + std::to_string(p.y);
            ViewPoint fixed = view.ToPicture(p);
            int steps = 0;
            double previous = 0;
            while (view.ZoomIn(p)) {
                ++steps;
                ASSERT_LT(steps, 60) << where;
                EXPECT_EQ(view.ScaleX(), view.ScaleY()) << where << ": square pixels";
                if (previous > 0) {
                    EXPECT_LE(view.ScaleX(), previous * PaneView::kZoomStep * (1 + 1e-9));
                }
                previous = view.ScaleX();
                // The fixed point holds along the axes where the picture reaches past the pane
                // and no edge stopped the view (the first step shrinks the stretched view's
                // coarser axis), to the device grid's half pixel where a picture pixel spans
                // whole ones.
                const ViewPoint now = view.ToPicture(p);
                const ViewPoint end = view.ToPicture({double(s.paneWidth), double(s.paneHeight)});
                const double grid = 0.5 / view.ScaleX();
                if (view.OriginX() > 0 && end.x < s.pictureWidth * (1 - 1e-12)) {
                    EXPECT_NEAR(now.x, fixed.x, grid + 1e-9 * s.pictureWidth) << where << steps;
                }
                if (view.OriginY() > 0 && end.y < s.pictureHeight * (1 - 1e-12)) {
                    EXPECT_NEAR(now.y, fixed.y, grid + 1e-9 * s.pictureHeight) << where << steps;
                }
                ExpectInsidePicture(view, where);
                fixed = now;
            }
            EXPECT_GE(steps, 1) << where;
            EXPECT_DOUBLE_EQ(view.ScaleX(), std::max(PaneView::kMaxScale, view.FitScale()))
                << where;
        }
}

TEST(PaneView, FirstStepIsOneStepPastTheFitWithSquarePixels)
{
    for (const Sizes& s : kSizes) {
        PaneView view = ViewOf(s);
        const double finer = std::min(view.ScaleX(), view.ScaleY());
        ASSERT_TRUE(view.ZoomIn({1, 1}));
        const double expected = std::min(finer * PaneView::kZoomStep, view.MaxScale());
        EXPECT_DOUBLE_EQ(view.ScaleX(), expected) << Describe(s);
        EXPECT_DOUBLE_EQ(view.ScaleY(), expected) << Describe(s);
        ExpectInsidePicture(view, Describe(s));
    }
}

TEST(PaneView, ZoomingOutRetracesTheStepsBackToTheWholeView)
{
    for (const Sizes& s : kSizes) {
        PaneView view = ViewOf(s);
        const ViewPoint p{s.paneWidth * 0.7, s.paneHeight * 0.2};
        std::vector<double> scales;
        for (int i = 0; i < 5 && view.ZoomIn(p); ++i)
            scales.push_back(view.ScaleX());
        scales.pop_back();
        while (!scales.empty()) {
            const ViewPoint fixed = view.ToPicture(p);
            ASSERT_TRUE(view.ZoomOut(p)) << Describe(s);
            ASSERT_FALSE(view.IsWhole()) << Describe(s);
            EXPECT_DOUBLE_EQ(view.ScaleX(), scales.back()) << Describe(s);
            scales.pop_back();
            // The pointer's picture point stays unless an edge of the picture stops the view.
            const ViewPoint now = view.ToPicture(p);
            const bool atEdge =
                view.OriginX() <= 0 || view.OriginY() <= 0 || !FillsPane(view) ||
                view.ToPicture({double(s.paneWidth), 0}).x >= s.pictureWidth - 1e-9 ||
                view.ToPicture({0, double(s.paneHeight)}).y >= s.pictureHeight - 1e-9;
            if (!atEdge) {
                const double grid = 0.5 / view.ScaleX();
                EXPECT_NEAR(now.x, fixed.x, grid + 1e-9 * s.pictureWidth) << Describe(s);
                EXPECT_NEAR(now.y, fixed.y, grid + 1e-9 * s.pictureHeight) << Describe(s);
            }
            ExpectInsidePicture(view, Describe(s));
        }
        EXPECT_TRUE(view.ZoomOut(p));
        EXPECT_TRUE(view.IsWhole()) << Describe(s);
        EXPECT_FALSE(view.ZoomOut(p)) << "nothing beyond the whole view";
    }
}

TEST(PaneView, PanningMovesWithThePointerAndStopsAtThePicturesEdges)
{
    for (const Sizes& s : kSizes) {
        PaneView view = ViewOf(s);
        EXPECT_FALSE(view.PanBy(10, 10)) << "the whole view does not move";
        const ViewPoint centre{s.paneWidth / 2.0, s.paneHeight / 2.0};
        for (int i = 0; i < 3; ++i)
            view.ZoomIn(centre);
        const std::string where = Describe(s);

        // A small drag moves the picture by the pointer's distance.
        const ViewPoint before = view.ToPicture(centre);
        const bool moved = view.PanBy(-1, -1);
        const ViewPoint after = view.ToPicture({centre.x - 1, centre.y - 1});
        if (moved && view.OriginX() > 0 && view.OriginY() > 0) {
            EXPECT_NEAR(after.x, before.x, 1e-9 * s.pictureWidth) << where;
            EXPECT_NEAR(after.y, before.y, 1e-9 * s.pictureHeight) << where;
        }

        // Far drags end at the corners, along the axes the picture fills; it stays in the
        // middle along the others.
        const bool fillsX = view.ScaleX() * s.pictureWidth >= s.paneWidth;
        const bool fillsY = view.ScaleY() * s.pictureHeight >= s.paneHeight;
        view.PanBy(1e9, 1e9);
        if (fillsX) {
            EXPECT_EQ(view.OriginX(), 0) << where;
        }
        if (fillsY) {
            EXPECT_EQ(view.OriginY(), 0) << where;
        }
        ExpectInsidePicture(view, where);
        EXPECT_FALSE(view.PanBy(5, 5)) << where;
        view.PanBy(-1e9, -1e9);
        const ViewPoint far = view.ToPicture({double(s.paneWidth), double(s.paneHeight)});
        if (fillsX) {
            EXPECT_NEAR(far.x, s.pictureWidth, 1e-9 * s.pictureWidth) << where;
        }
        if (fillsY) {
            EXPECT_NEAR(far.y, s.pictureHeight, 1e-9 * s.pictureHeight) << where;
        }
        ExpectInsidePicture(view, where);
    }
}

TEST(PaneView, ResizingThePaneKeepsTheCentreAndTheView)
{
    PaneView view = ViewOf({4000, 3000, 440, 460});
    view.ZoomIn({220, 230});
    view.ZoomIn({220, 230});
    const ViewPoint centre = view.ToPicture({220, 230});
    const double scale = view.ScaleX();
    view.SetPaneSize(600, 500);
    EXPECT_FALSE(view.IsWhole());
    EXPECT_DOUBLE_EQ(view.ScaleX(), scale);
    EXPECT_NEAR(view.ToPicture({300, 250}).x, centre.x, 1e-6);
    EXPECT_NEAR(view.ToPicture({300, 250}).y, centre.y, 1e-6);

    // A pane grown past what the scale can fill keeps the scale, the picture in its middle.
    view.SetPaneSize(4000, 200);
    EXPECT_DOUBLE_EQ(view.ScaleX(), scale);
    ExpectInsidePicture(view, "grown");
    view.SetPaneSize(0, 0);
    EXPECT_TRUE(view.IsWhole());
    EXPECT_TRUE(view.IsEmpty());
}

TEST(PaneView, NewPictureSizeReturnsToTheWholeViewTheSameSizeKeepsIt)
{
    PaneView view = ViewOf({300, 200, 100, 100});
    view.ZoomIn({50, 50});
    view.SetPictureSize(300, 200);
    EXPECT_FALSE(view.IsWhole());
    view.SetPictureSize(200, 300);
    EXPECT_TRUE(view.IsWhole());
}

TEST(PaneView, FollowsOnlyAViewOfTheSamePictureSize)
{
    PaneView leader = ViewOf({300, 200, 100, 100});
    PaneView follower = ViewOf({300, 200, 100, 100});
    PaneView other = ViewOf({200, 300, 100, 100});
    leader.ZoomIn({20, 70});
    leader.PanBy(-13, 4);
    EXPECT_TRUE(follower.Follow(leader));
    EXPECT_FALSE(follower.Follow(leader)) << "nothing left to change";
    EXPECT_EQ(follower.ScaleX(), leader.ScaleX());
    EXPECT_EQ(follower.OriginX(), leader.OriginX());
    EXPECT_EQ(follower.OriginY(), leader.OriginY());
    EXPECT_FALSE(other.Follow(leader));
    EXPECT_TRUE(other.IsWhole());

    // A follower whose pane is smaller keeps inside the picture.
    PaneView small = ViewOf({300, 200, 40, 400});
    leader.PanBy(-1e9, -1e9);
    small.Follow(leader);
    ExpectInsidePicture(small, "smaller pane");
    EXPECT_EQ(small.ScaleX(), leader.ScaleX());
}

TEST(PaneView, EmptyViewShowsNoPixelAndDoesNotZoom)
{
    PaneView view;
    int x, y;
    EXPECT_FALSE(view.PixelAt({0, 0}, x, y));
    EXPECT_FALSE(view.ZoomIn({0, 0}));
    view.SetPictureSize(10, 10);
    EXPECT_FALSE(view.ZoomIn({0, 0})) << "no pane area";
}

} // namespace
