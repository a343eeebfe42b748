// Picture panes: what they keep and what their control paints.
#include "tests/support/ModalDriver.h"
#include "tests/support/PicturePixels.h"

#include "panes/Pane.h"
#include "panes/PaneWidget.h"

#include <QImage>
#include <QPalette>

#include <cstdlib>
#include <memory>

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

namespace {

using panes::Pane;
using panes::PaneWidget;
using picture::Picture;

// Differs from pure blue by 55, far beyond the tolerances used below, so background showing
// through is not mistaken for the picture's blue half.
const QColor kBackground(0, 0, 200);

// Two pixels, red on the left and blue on the right, with the given alpha.
Picture TwoColours(unsigned char alpha = 255)
{
    const unsigned char bgra[8] = {0, 0, 255, alpha, 255, 0, 0, alpha};
    return Picture::FromPixels({2, 1, 4, bgra, 8});
}

// The same without alpha, kept as 24-bit colour.
Picture TwoColoursBgr()
{
    const unsigned char bgr[6] = {0, 0, 255, 255, 0, 0};
    return Picture::FromPixels({2, 1, 3, bgr, 6});
}

// Compares channel by channel and ignores alpha; the tolerance leaves room for rounding when
// painting and blending.
bool Near(QRgb a, QColor b, int tolerance = 3)
{
    return std::abs(qRed(a) - b.red()) <= tolerance &&
           std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// A pane control on a coloured background, as it sits in a dialog.
class PaneFixture : public testing::Test
{
protected:
    PaneFixture()
    {
        QPalette palette = m_parent.palette();
        palette.setColor(QPalette::Window, kBackground);
        m_parent.setPalette(palette);
        m_parent.setAutoFillBackground(true);
        m_parent.resize(200, 150);
        // Pixel positions in the tests are relative to this rectangle, so its corners are (0, 0)
        // and (59, 39).
        m_widget->setGeometry(10, 20, 60, 40);
        m_parent.show();
        testsupport::Settle();
    }

    // What the pane's rectangle shows on the screen.
    QImage Shot()
    {
        return m_parent.grab(m_widget->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The order of these members matters: the control is created with the parent, which owns and
    // deletes it. Destruction runs backwards, so the pane goes first, while its control still
    // exists.
    QWidget m_parent;
    PaneWidget* m_widget = new PaneWidget(&m_parent);
    Pane m_pane;
};

TEST_F(PaneFixture, EmptyShowsItsBlackFrameOnTheBackground)
{
    m_pane.Attach(m_widget);
    const QImage shot = Shot();
    EXPECT_TRUE(Near(shot.pixel(0, 0), Qt::black));
    EXPECT_TRUE(Near(shot.pixel(shot.width() - 1, shot.height() / 2), Qt::black));
    EXPECT_TRUE(Near(shot.pixel(shot.width() / 2, shot.height() - 1), Qt::black));
    // The centre shows the parent's colour, so the empty control paints a frame and leaves its
    // inside unfilled.
    EXPECT_TRUE(Near(shot.pixel(shot.width() / 2, shot.height() / 2), kBackground));
}

TEST_F(PaneFixture, PictureIsStretchedOverTheWholeControl)
{
    m_pane.Attach(m_widget);
    for (const Picture& picture : {TwoColours(), TwoColoursBgr()}) {
        m_pane.Draw(picture);
        const QImage shot = Shot();
        EXPECT_EQ(shot.size(), QSize(60, 40));
        // Each picture pixel covers 30 columns, with centres near 15 and 45. Columns 10 and 49 lie
        // outside that span, so they stay pure even where smooth scaling blends the two colours in
        // between.
        for (int y : {0, 20, 39}) {
            EXPECT_TRUE(Near(shot.pixel(0, y), Qt::red)) << "frame covered";
            EXPECT_TRUE(Near(shot.pixel(10, y), Qt::red));
            EXPECT_TRUE(Near(shot.pixel(49, y), Qt::blue));
            EXPECT_TRUE(Near(shot.pixel(59, y), Qt::blue));
        }
    }
}

TEST_F(PaneFixture, KeepsThePictureAcrossHideShowAndResize)
{
    m_pane.Attach(m_widget);
    m_pane.Draw(TwoColours());
    m_parent.hide();
    testsupport::Settle();
    m_parent.show();
    m_widget->resize(120, 30);
    testsupport::Settle();
    const QImage shot = Shot();
    // Checked with ASSERT because column 114 below exists only if the control really grew to 120
    // pixels.
    ASSERT_EQ(shot.size(), QSize(120, 30));
    EXPECT_TRUE(Near(shot.pixel(5, 15), Qt::red));
    EXPECT_TRUE(Near(shot.pixel(114, 15), Qt::blue));
    EXPECT_EQ(m_pane.View().PaneWidth(), 120);
    EXPECT_EQ(m_pane.View().PaneHeight(), 30);
}

TEST_F(PaneFixture, AlphaIsBlendedOverTheBackground)
{
    m_pane.Attach(m_widget);
    m_pane.Draw(TwoColours(128));
    const QImage shot = Shot();
    const double a = 128 / 255.0;
    // With alpha 128 the left half becomes red 128 and blue 200 * 127 / 255, about 100. On the
    // right the picture's blue adds 128 to the same share of background, about 228.
    EXPECT_TRUE(Near(shot.pixel(5, 20),
                     QColor(int(255 * a + 0.5), 0, int(kBackground.blue() * (1 - a) + 0.5)), 4))
        << std::hex << shot.pixel(5, 20);
    EXPECT_TRUE(Near(shot.pixel(55, 20), QColor(0, 0, int(255 * a + 200 * (1 - a) + 0.5)), 4))
        << std::hex << shot.pixel(55, 20);
}

TEST_F(PaneFixture, ReducingAveragesTheSourcePixels)
{
    // One-pixel black and white columns, reduced to a quarter: every pixel is mid-grey.
    cv::Mat stripes(40, 240, CV_8UC1);
    // 240 columns over 60 pixels puts two black and two white columns under each, averaging 127.5.
    // Picking single columns at that spacing would hit one colour every time and give solid black
    // or white.
    for (int x = 0; x < stripes.cols; ++x)
        stripes.col(x).setTo(x % 2 ? 255 : 0);
    m_pane.Attach(m_widget);
    m_pane.Draw(
        Picture::FromPixels({stripes.cols, stripes.rows, 1, stripes.data, stripes.step[0]}));
    const QImage shot = Shot();
    for (int x = 2; x < 58; x += 7)
        EXPECT_NEAR(qGray(shot.pixel(x, 20)), 128, 8) << x;
}

TEST_F(PaneFixture, PictureDrawnBeforeAttachingShowsWhenAttached)
{
    // Drawing comes first on purpose: the pane has to keep the picture and hand it over on
    // attaching, without a second Draw.
    m_pane.Draw(TwoColours());
    m_pane.Attach(m_widget);
    EXPECT_TRUE(Near(Shot().pixel(5, 5), Qt::red));
}

TEST(Pane, UnattachedKeepsWhatWasDrawnAndIgnoresNull)
{
    Pane pane;
    EXPECT_TRUE(pane.Shown().IsNull());
    EXPECT_FALSE(pane.IsAttached());
    EXPECT_EQ(pane.View().PaneWidth(), 0);
    pane.Draw(TwoColours());
    // A null picture leaves the previous one in place, so the width below is still 2 and the right
    // pixel is still opaque blue, read as 0xAARRGGBB.
    pane.Draw(Picture());
    EXPECT_EQ(pane.Shown().Width(), 2);
    EXPECT_EQ(testsupport::PixelAt(pane.Shown(), 1, 0), 0xff0000ffu);
}

TEST(Pane, NeverPointsAtADestroyedControl)
{
    Pane pane;
    auto widget = std::make_unique<PaneWidget>();
    pane.Attach(widget.get());
    pane.Draw(TwoColours());
    EXPECT_TRUE(pane.IsAttached());
    // Destroying the control must detach the pane but not drop its picture, which belongs to the
    // pane's own state.
    widget.reset();
    EXPECT_FALSE(pane.IsAttached());
    EXPECT_EQ(pane.Shown().Width(), 2);
    // Alpha 7 marks this picture apart from the opaque one before it; the shift by 24 below reads
    // that alpha back from the top byte.
    pane.Draw(TwoColours(7)); // no control to reach any more
    EXPECT_EQ(testsupport::PixelAt(pane.Shown(), 0, 0) >> 24, 7u);
}

TEST(Pane, ControlForgetsAPaneThatIsGone)
{
    PaneWidget widget;
    {
        // The inner scope ends the pane's life before the control's, the reverse of the test
        // above, so the control has to clear its pointer to the pane.
        Pane pane;
        pane.Attach(&widget);
        EXPECT_EQ(widget.BoundPane(), &pane);
    }
    EXPECT_EQ(widget.BoundPane(), nullptr);
}

TEST(Pane, AControlServesOnePaneAtATime)
{
    PaneWidget widget;
    Pane first, second;
    first.Attach(&widget);
    // Attaching a second pane takes the control over and detaches the first, which may still be
    // drawn to but no longer reaches the control.
    second.Attach(&widget);
    EXPECT_FALSE(first.IsAttached());
    EXPECT_TRUE(second.IsAttached());
    EXPECT_EQ(widget.BoundPane(), &second);
    first.Draw(TwoColours());
    EXPECT_TRUE(widget.Shown().IsNull()) << "a detached pane does not paint the control";
}

} // namespace
