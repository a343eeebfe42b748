// The pane control under the user's hands: wheel, drag and double click on two linked
// panes, the outline of the pointed pixel and the readout beside it, as painted.
#include "tests/support/ModalDriver.h"

#include "panes/Pane.h"
#include "panes/PaneLink.h"
#include "panes/PaneOverlay.h"
#include "panes/PaneWidget.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

namespace {

using panes::Pane;
using panes::PaneLink;
using panes::PaneView;
using panes::PaneWidget;
using panes::PlaceReadout;
using panes::ViewPoint;
using picture::Picture;

// Kept in a static, so the pixels last for the whole run and every call gives the same image: the
// tests read expected colours from it after the panes have drawn it. At 40 by 30 it has the 4:3
// shape of the 160 by 120 panes.
const cv::Mat& Colours()
{
    static const cv::Mat image = testsupport::RandomImage(30, 40, CV_8UC3, 11);
    return image;
}

Picture PictureOf(const cv::Mat& image)
{
    // The order is width, height, channels, pixels, bytes per row. cv::Mat names rows first, so
    // columns must be put in front here.
    return Picture::FromPixels(
        {image.cols, image.rows, image.channels(), image.data, image.step[0]});
}

class ZoomingPanes : public testing::Test
{
protected:
    // Both panes are attached and linked before the first picture is drawn, and the window is
    // shown and settled before a test sends its first event. Both get the same picture at the same
    // size, so one set of screen and picture coordinates holds for both.
    ZoomingPanes()
    {
        m_window.resize(400, 200);
        m_left->setGeometry(10, 10, 160, 120);
        m_right->setGeometry(200, 10, 160, 120);
        m_source.Attach(m_left);
        m_result.Attach(m_right);
        // The tests build this same string from the pixel they expect and compare it whole, so a
        // change of wording here must be made there too.
        m_link.SetReadoutText([](const panes::ReadoutRequest& at) {
            return "x " + std::to_string(at.x) + ", y " + std::to_string(at.y);
        });
        m_source.Draw(PictureOf(Colours()));
        m_result.Draw(PictureOf(Colours()));
        m_window.show();
        testsupport::Settle();
    }

    // Qt counts a wheel turn in eighths of a degree, 120 to a notch, so 3 notches send 360 and -1
    // sends -120. sendEvent returns after the widget has handled the event, so the view can be
    // checked at once.
    void Wheel(PaneWidget* widget, QPoint at, int notches)
    {
        QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(widget, &event);
    }

    // As in Qt, button is the one that changed and held is the state after the event. A press
    // therefore has the left button in both, a move only in held, a release only in button.
    void Mouse(PaneWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // The fixed format gives every pixel an alpha of 255, as qRgb does, so pixels can be compared
    // with qRgb values and two shots with each other.
    QImage Shot(PaneWidget* widget)
    {
        testsupport::Settle();
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Members are destroyed from the last to the first: the link goes before the panes it joins,
    // and the window, which owns both widgets as their parent, goes last.
    QWidget m_window;
    PaneWidget* m_left = new PaneWidget(&m_window);
    PaneWidget* m_right = new PaneWidget(&m_window);
    Pane m_source;
    Pane m_result;
    PaneLink m_link{m_source, m_result};
};

// Compared without tolerance: linked views must hold the very same numbers, not merely close ones.
bool SameRegion(const PaneView& a, const PaneView& b)
{
    return a.IsWhole() == b.IsWhole() && a.ScaleX() == b.ScaleX() && a.OriginX() == b.OriginX() &&
           a.OriginY() == b.OriginY();
}

TEST_F(ZoomingPanes, WheelDragAndDoubleClickMoveBothViews)
{
    const QPoint at(50, 40);
    // A pointer position names a screen pixel, and its centre lies half a pixel further: 50, 40
    // stands for the point 50.5, 40.5. Zooming must leave the picture point under that centre
    // where it is.
    const ViewPoint centre{at.x() + 0.5, at.y() + 0.5};
    const ViewPoint pointed = m_source.View().ToPicture(centre);
    Wheel(m_left, at, 3);
    EXPECT_FALSE(m_source.View().IsWhole());
    EXPECT_NEAR(m_source.View().ToPicture(centre).x, pointed.x, 1e-9);
    EXPECT_NEAR(m_source.View().ToPicture(centre).y, pointed.y, 1e-9);
    EXPECT_TRUE(SameRegion(m_source.View(), m_result.View()));

    // A drag in the other pane: the picture follows the pointer in both.
    const double scale = m_result.View().ScaleX();
    // Whole coordinates do here, without the half pixel: a drag only shifts the view, so the same
    // offset at both ends cancels out.
    const ViewPoint before = m_result.View().ToPicture({80, 60});
    Mouse(m_right, QEvent::MouseButtonPress, QPoint(80, 60), Qt::LeftButton, Qt::LeftButton);
    // Two moves, -10, -5 and then -8, -3, must add up to -18, -8. If the second were also measured
    // from the press but added to the first, the picture would shift by 28 instead of 18.
    Mouse(m_right, QEvent::MouseMove, QPoint(70, 55), Qt::NoButton, Qt::LeftButton);
    Mouse(m_right, QEvent::MouseMove, QPoint(62, 52), Qt::NoButton, Qt::LeftButton);
    Mouse(m_right, QEvent::MouseButtonRelease, QPoint(62, 52), Qt::LeftButton, Qt::NoButton);
    EXPECT_NEAR(m_result.View().ToPicture({62, 52}).x, before.x, 1e-9);
    EXPECT_NEAR(m_result.View().ToPicture({62, 52}).y, before.y, 1e-9);
    // Exact, because a drag has no reason to touch the scale.
    EXPECT_EQ(m_result.View().ScaleX(), scale);
    EXPECT_TRUE(SameRegion(m_source.View(), m_result.View()));

    // Moving without a button only points.
    const PaneView still = m_result.View();
    Mouse(m_right, QEvent::MouseMove, QPoint(20, 20), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(SameRegion(still, m_result.View()));

    // Turned in the right pane this time, since the link must carry a zoom in either direction.
    Wheel(m_right, QPoint(10, 10), -1);
    EXPECT_TRUE(SameRegion(m_source.View(), m_result.View()));
    Mouse(m_right, QEvent::MouseButtonDblClick, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(m_source.View().IsWhole());
    EXPECT_TRUE(m_result.View().IsWhole());
}

TEST_F(ZoomingPanes, BothPanesShowTheZoomedRegionAndOutlineThePointedPixel)
{
    // The ring checks below need a pixel of several screen pixels, so the test stops here if eight
    // notches do not reach that scale.
    Wheel(m_left, QPoint(50, 40), 8);
    ASSERT_GE(m_source.View().ScaleX(), panes::kOutlineScale);
    const QPoint pointer(71, 64);
    Mouse(m_left, QEvent::MouseMove, pointer, Qt::NoButton, Qt::NoButton);
    int x = 0, y = 0;
    // The pointer is in screen pixels, while x and y come back as the column and row of the
    // picture.
    ASSERT_TRUE(m_source.View().PixelAt({pointer.x() + 0.5, pointer.y() + 0.5}, x, y));
    // Rounded outwards to whole screen pixels, so left() and top() are the first column and row
    // that the picture's pixel touches.
    const QRect square = panes::PixelRect(m_source.View(), x, y).toAlignedRect();

    const cv::Vec3b bgr = Colours().at<cv::Vec3b>(y, x);
    // OpenCV stores blue first and qRgb takes red first, hence the reversed indices.
    const QRgb colour = qRgb(bgr[2], bgr[1], bgr[0]);
    // The link gives both panes the same region, so the square worked out for the left pane is
    // valid in the right one as well.
    for (PaneWidget* widget : {m_left, m_right}) {
        const QImage shot = Shot(widget);
        const bool pointed = widget == m_left;
        if (pointed) {
            // The outline's two rings, and the pixel's own colour inside them: the readout
            // leaves the pixel under the pointer uncovered.
            EXPECT_EQ(shot.pixel(square.left(), square.center().y()), qRgb(0, 0, 0));
            // The black ring takes column 0 of the square and the white one column 1, so the
            // picture shows from column 2 on.
            EXPECT_EQ(shot.pixel(square.left() + 1, square.center().y()), qRgb(255, 255, 255));
        } else {
            // The other pane: a cyan cross around the same pixel, clear of it.
            EXPECT_TRUE(m_result.MarkIsEcho());
            // Six pixels above the square, on its middle line, lies on the upper arm of the cross.
            const QPoint arm(int(square.center().x()), square.top() - 6);
            EXPECT_EQ(shot.pixel(arm), qRgb(0, 255, 255));
        }
        EXPECT_EQ(shot.pixel(square.center()), colour) << pointed;
        // The corner at 2, 2 is the first point inside both rings. In the other pane it shows that
        // nothing is drawn within the square.
        EXPECT_EQ(shot.pixel(square.left() + 2, square.top() + 2), colour) << pointed;
        // The magnified picture around it: the pixel to the left of the square.
        const cv::Vec3b left = Colours().at<cv::Vec3b>(y, x - 1);
        // Needs x to be at least 1. In the right pane this point is on the line of the cross's
        // left arm, so the arm must end more than two pixels short of the square.
        EXPECT_EQ(shot.pixel(square.left() - 2, square.center().y()),
                  qRgb(left[2], left[1], left[0]));
    }
    EXPECT_EQ(m_source.Readout(), "x " + std::to_string(x) + ", y " + std::to_string(y));
    EXPECT_TRUE(m_result.Readout().empty());

    // Leaving the pane takes both outlines and the readout away.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_left, &leave);
    EXPECT_FALSE(m_result.HasMark());
    const QImage shot = Shot(m_right);
    EXPECT_EQ(shot.pixel(square.left(), square.center().y()), colour);
}

TEST_F(ZoomingPanes, ReadoutStandsInThePaneUnderThePointerOnly)
{
    const QImage leftBefore = Shot(m_left);
    // Both shots are taken before the pointer comes in. Whole images are compared, so the test
    // need not know where the readout is put.
    const QImage rightBefore = Shot(m_right);
    Mouse(m_left, QEvent::MouseMove, QPoint(20, 20), Qt::NoButton, Qt::NoButton);
    EXPECT_NE(Shot(m_left), leftBefore) << "the left pane draws its readout";
    EXPECT_FALSE(m_source.MarkIsEcho());
    EXPECT_TRUE(m_result.Readout().empty());
    EXPECT_TRUE(m_result.MarkIsEcho()) << "the right pane marks the same pixel with a cross";
    EXPECT_NE(Shot(m_right), rightBefore);
    // Without the cross the right pane is as before: no readout, no outline.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_left, &leave);
    EXPECT_EQ(Shot(m_right), rightBefore);
}

// After every drag, also one the picture's edge stops, the readout names the pixel now under
// the pointer, in the pane dragged and with the cross in the other.
TEST_F(ZoomingPanes, ReadoutFollowsTheViewAfterADrag)
{
    // Zoomed in at the middle, so that the picture has room to move each way. The cases share this
    // one view: each drag starts from where the last one left it.
    Wheel(m_left, QPoint(80, 60), 4);
    struct Case
    {
        const char* name;
        PaneWidget* widget;
        QPoint from, to;
    };
    const Case cases[] = {
        {"a short drag", m_left, {80, 60}, {70, 52}},
        {"past the left edge", m_left, {40, 60}, {150, 70}},
        {"past the bottom right", m_left, {150, 110}, {5, 5}},
        {"in the other pane", m_right, {60, 60}, {100, 20}},
    };
    for (const Case& c : cases) {
        Mouse(c.widget, QEvent::MouseButtonPress, c.from, Qt::LeftButton, Qt::LeftButton);
        // The halfway point, for instance 75, 56 between 80, 60 and 70, 52, makes each drag arrive
        // in two steps.
        Mouse(c.widget, QEvent::MouseMove, (c.from + c.to) / 2, Qt::NoButton, Qt::LeftButton);
        Mouse(c.widget, QEvent::MouseMove, c.to, Qt::NoButton, Qt::LeftButton);
        Mouse(c.widget, QEvent::MouseButtonRelease, c.to, Qt::LeftButton, Qt::NoButton);
        // The dragged pane must hold the readout and its partner the cross, so the roles swap with
        // the widget.
        Pane& pane = c.widget == m_left ? m_source : m_result;
        Pane& other = c.widget == m_left ? m_result : m_source;
        int x = 0, y = 0;
        // The expected pixel is read from the view after the drag. That holds also where the edge
        // stopped the picture and the pixel first grabbed is no longer under the pointer.
        ASSERT_TRUE(pane.View().PixelAt({c.to.x() + 0.5, c.to.y() + 0.5}, x, y)) << c.name;
        EXPECT_EQ(pane.Readout(), "x " + std::to_string(x) + ", y " + std::to_string(y)) << c.name;
        EXPECT_TRUE(other.HasMark() && other.MarkIsEcho()) << c.name;
        EXPECT_EQ(other.MarkX(), x) << c.name;
        EXPECT_EQ(other.MarkY(), y) << c.name;
        // Clears the readout and the cross, so the next case cannot pass on what this one left
        // behind.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(c.widget, &leave);
    }
}

TEST(ReadoutPlace, KeepsClearOfThePixelAndThePointerInsideThePane)
{
    const QSize pane(440, 460);
    // With the pointer in the middle there are only 220 pixels to its left or right, too few for a
    // box of 300, so there it must stand above or below.
    const QSize box(300, 20);
    struct Case
    {
        const char* where;
        QPoint pointer;
        double pixelSize;
    };
    const Case cases[] = {
        {"middle, fine pixels", {220, 230}, 1},
        {"middle, large pixels", {220, 230}, 32},
        {"bottom right corner", {438, 458}, 32},
        {"top left corner", {1, 1}, 32},
        {"bottom edge, left", {3, 455}, 8},
        {"right edge, top", {437, 4}, 20},
        {"tall pixels in a whole view", {100, 200}, 150},
    };
    for (const Case& c : cases) {
        // The pixel's square contains the pointer.
        const QRectF pixel(c.pointer.x() - c.pixelSize / 3, c.pointer.y() - c.pixelSize / 2,
                           c.pixelSize, c.pixelSize);
        // Near an edge the pixel reaches out of the pane: for the bottom right corner it spans
        // about 427 to 459 across and 442 to 474 down, in a pane of 440 by 460.
        const QRect place = PlaceReadout(box, pixel, c.pointer, pane);
        EXPECT_TRUE(QRect(QPoint(0, 0), pane).contains(place)) << c.where;
        // Edges that merely touch do not count as intersecting, so the box may stand right against
        // the pixel.
        EXPECT_FALSE(QRectF(place).intersects(pixel)) << c.where;
        EXPECT_FALSE(place.contains(c.pointer)) << c.where;
    }
    // A pixel wider and taller than the pane leaves no room: the corner.
    EXPECT_EQ(PlaceReadout(box, QRectF(-10, -10, 500, 500), QPoint(5, 5), pane).topLeft(),
              QPoint(0, 0));
}

} // namespace
