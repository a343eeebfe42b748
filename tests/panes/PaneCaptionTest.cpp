// The caption inside a pane: its text at each zoom, where it goes beside the readout, and that
// it is painted small and translucent over the picture; a readout too wide for its pane.
#include "panes/PaneCaption.h"
#include "panes/Pane.h"
#include "panes/PaneOverlay.h"
#include "panes/PaneWidget.h"
#include "tests/support/ModalDriver.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using panes::PaneView;

// Builds a view that has taken 'steps' zoom steps from the fit. Both sizes are set before the
// zoom, since the fit that the steps start from depends on them. With 0 steps the view stays
// whole.
PaneView ViewOf(int pictureWidth, int pictureHeight, int paneWidth, int paneHeight, int steps)
{
    PaneView view;
    view.SetPictureSize(pictureWidth, pictureHeight);
    view.SetPaneSize(paneWidth, paneHeight);
    // Zooming about the pane's centre favours no side.
    for (int i = 0; i < steps; ++i)
        view.ZoomIn({paneWidth / 2.0, paneHeight / 2.0});
    return view;
}

// One picture pixel per device pixel on a screen of 'ratio' device pixels per pane pixel.
PaneView ActualPixelsOf(int pictureWidth, int pictureHeight, double ratio)
{
    // Starts from the whole view, then goes to 1 : 1 around (150, 100), the centre of the 300 ×
    // 200 pane. The ratio has to be known first because the scale depends on it: at 1.5, one
    // picture pixel covers 1 / 1.5 pane pixels, and the caption must still read 100%.
    PaneView view = ViewOf(pictureWidth, pictureHeight, 300, 200, 0);
    view.SetDeviceRatio(ratio);
    view.ShowActualPixels({150, 100});
    return view;
}

TEST(PaneCaption, NamesThePictureItsSizeAndTheZoom)
{
    struct Case
    {
        const char* name;
        std::string label;
        PaneView view;
        std::string expected;
    };
    // The percentages come from the fit times 1.25 for each step: 200 wide in 100 fits at 0.5, and
    // one step gives 0.625, shown as 62%. Two steps from 1 give 1.5625, shown as 156%. 4000 in 100
    // fits at 0.025 and steps to 0.03125; under ten percent a decimal is kept, hence 3.1%. Forty
    // steps from a fit of 10 run into the limit of 3200%. An empty label or a picture without a
    // size gives an empty caption.
    const Case cases[] = {
        {"whole view", "photo.jpg", ViewOf(640, 480, 320, 200, 0),
         "photo.jpg · 640 × 480 · 适应窗口"},
        {"first step past the fit", "高斯滤波", ViewOf(200, 100, 100, 100, 1),
         "高斯滤波 · 200 × 100 · 62%"},
        {"one to one", "x", ActualPixelsOf(4000, 3000, 1), "x · 4000 × 3000 · 100%"},
        {"one to one at scale 1.5", "x", ActualPixelsOf(4000, 3000, 1.5), "x · 4000 × 3000 · 100%"},
        {"one to one at scale 2", "x", ActualPixelsOf(4000, 3000, 2), "x · 4000 × 3000 · 100%"},
        {"first step", "x", ViewOf(100, 100, 100, 100, 1), "x · 100 × 100 · 125%"},
        {"two steps", "x", ViewOf(100, 100, 100, 100, 2), "x · 100 × 100 · 156%"},
        {"deepest zoom", "x", ViewOf(10, 10, 100, 100, 40), "x · 10 × 10 · 3200%"},
        {"under ten percent", "x", ViewOf(4000, 4000, 100, 100, 1), "x · 4000 × 4000 · 3.1%"},
        {"no label", "", ViewOf(640, 480, 320, 200, 0), ""},
        {"no picture", "photo.jpg", ViewOf(0, 0, 320, 200, 0), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panes::CaptionText(c.label, c.view), c.expected) << c.name;
}

// The caption goes to the top left, moves to the bottom left if the readout covers that place, and
// is dropped (an empty rectangle) when neither place is free or the pane is too small.
TEST(PaneCaption, StaysClearOfTheReadout)
{
    const QSize box(80, 16), pane(200, 100);
    // The margin is 3, so the lower place starts at 100 - 16 - 3 = 81.
    const QRect top(3, 3, 80, 16), bottom(3, 81, 80, 16);
    EXPECT_EQ(panes::PlaceCaption(box, pane, QRect()), top) << "no readout";
    EXPECT_EQ(panes::PlaceCaption(box, pane, QRect(120, 0, 60, 20)), top) << "readout beside";
    // This readout spans x 40 to 99 and y 10 to 29, which overlaps the upper place (x 3 to 82, y 3
    // to 18) but ends well above the lower one.
    EXPECT_EQ(panes::PlaceCaption(box, pane, QRect(40, 10, 60, 20)), bottom) << "readout over it";
    EXPECT_TRUE(panes::PlaceCaption(box, pane, QRect(0, 0, 200, 100)).isEmpty())
        << "a readout over the whole pane";
    EXPECT_TRUE(panes::PlaceCaption(box, QSize(60, 100), QRect()).isEmpty()) << "too narrow";
    // Height 18 is enough for the box of 16 but not for box and margin, 19.
    EXPECT_TRUE(panes::PlaceCaption(box, QSize(200, 18), QRect()).isEmpty()) << "too low";
}

// White picture: the caption's corner turns grey, not black (translucent), the rest stays white;
// the whole caption reads in the pane.
TEST(PaneCaption, IsPaintedTranslucentInTheTopLeftCorner)
{
    QWidget parent;
    parent.resize(320, 200);
    // The widget belongs to its parent and fills it, so coordinates in a grab of the parent are
    // pane coordinates too.
    auto* widget = new panes::PaneWidget(&parent);
    widget->setGeometry(0, 0, 320, 200);
    parent.show();
    testsupport::Settle();
    panes::Pane pane;
    pane.Attach(widget);
    // One channel, 64 bytes per row with no padding, which is why the stride passed below equals
    // the width.
    const std::vector<unsigned char> white(64 * 48, 255);
    pane.Draw(picture::Picture::FromPixels({64, 48, 1, white.data(), 64}));

    // Gives the lowest green value in an area. Picture and caption box are expected to be grey, so
    // one channel is enough; the conversion gives every grab the same pixel format.
    const auto darkest = [&](const QRect& area) {
        const QImage shot = parent.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        int low = 255;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                low = std::min(low, qGreen(shot.pixel(x, y)));
        return low;
    };
    // The first area starts just inside the caption's margin of 3; the second begins at y 100, far
    // below a caption at the top.
    const QRect corner(4, 4, 12, 8), elsewhere(4, 100, 300, 90);
    // The baseline: any darkening measured after SetCaption must come from the caption.
    EXPECT_EQ(darkest(corner), 255) << "no label, no caption";

    pane.SetCaption("photo.jpg");
    EXPECT_EQ(pane.CaptionText(), "photo.jpg · 64 × 48 · 适应窗口");
    testsupport::Settle();
    // An opaque black box would bring this near 0 and a missing one would leave 255, so the two
    // bounds tell a translucent box from both.
    const int background = darkest(corner);
    EXPECT_LT(background, 200) << "the caption's box is there";
    EXPECT_GT(background, 60) << "and lets the picture through";
    EXPECT_EQ(darkest(elsewhere), 255);
    // Detaches while the widget still exists; the parent deletes it at the end of the test.
    pane.Detach();
}

} // namespace

namespace {

// A readout wider than the pane breaks between its parts and stays inside the pane.
TEST(PaneReadout, TooWideForThePaneBreaksIntoLines)
{
    QImage canvas(200, 100, QImage::Format_RGB32);
    QPainter painter(&canvas);
    // Measures with the painter's own font, so the widths compared below are those of the text as
    // painted.
    const QFontMetrics metrics(painter.font());
    PaneView view = ViewOf(400, 200, 200, 100, 0);
    const QString narrow = QString::fromUtf8("x 1, y 2 · 结果 3");
    const QString wide = QString::fromUtf8("x 188, y 49 · 原图 R 71 G 107 B 190 · 结果 R 71 G "
                                           "107 B 190 · 差异 R 0 G 0 B 0");
    // Guards the test itself: if the font made this text fit into 200 pixels, no break would be
    // needed and the checks below would prove nothing.
    ASSERT_GT(metrics.horizontalAdvance(wide), 200);
    // The short text supplies the height of a single line. Both calls share view and pointer
    // position, so a difference in size comes from the text alone.
    const QRect one = panes::PaintReadout(painter, narrow, view, QPoint(10, 10), 5, 5);
    const QRect more = panes::PaintReadout(painter, wide, view, QPoint(10, 10), 5, 5);
    EXPECT_LE(more.width(), 200);
    EXPECT_GE(more.height(), one.height() + metrics.height()) << "two lines or more";
    EXPECT_TRUE(QRect(0, 0, 200, 100).contains(more));
}

} // namespace
