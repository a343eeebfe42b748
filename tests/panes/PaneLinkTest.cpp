// Two linked panes: the same region and the same marked pixel while the result belongs to
// the opened picture; each on its own otherwise.
#include "panes/PaneLink.h"
#include "panes/Pane.h"

#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

namespace {

using panes::Pane;
using panes::PaneLink;
using panes::PaneView;
using panes::ReadoutRequest;
using panes::ViewPoint;
using picture::Picture;

// A uniform grey picture. The row length comes from the matrix, not from the width, so it stays
// right if rows are padded.
Picture Grey(int width, int height, unsigned char value = 90)
{
    cv::Mat image(height, width, CV_8UC1, cv::Scalar(value));
    return Picture::FromPixels({width, height, 1, image.data, image.step[0]});
}

// Compares scales and origins exactly, with no tolerance: linked panes must hold the very same
// numbers, or repeated zooms could drift apart.
bool SameRegion(const PaneView& a, const PaneView& b)
{
    return a.IsWhole() == b.IsWhole() && a.ScaleX() == b.ScaleX() && a.ScaleY() == b.ScaleY() &&
           a.OriginX() == b.OriginX() && a.OriginY() == b.OriginY();
}

// Two panes of equal size under one link, with every readout request recorded. Equal sizes matter,
// as the same scale and origin then show the same region in both.
class LinkedPanes : public testing::Test
{
protected:
    LinkedPanes()
    {
        m_source.SetClientSize(220, 230);
        m_result.SetClientSize(220, 230);
        // Stands in for the application's readout: it keeps the request for the tests to inspect
        // and returns a text made from the pixel's coordinates.
        m_link.SetReadoutText([this](const ReadoutRequest& at) {
            requests.push_back(at);
            return "x " + std::to_string(at.x) + ", y " + std::to_string(at.y);
        });
    }

    // The user opens a picture and runs a command on it.
    void OpenAndRun(int width, int height)
    {
        // The order matters: drawing on the left starts a new picture and ends any earlier link,
        // and drawing a result of the same size on the right makes the new one.
        m_source.Draw(Grey(width, height));
        m_result.Draw(Grey(width, height, 200));
    }

    Pane m_source;
    Pane m_result;
    // Declared after the panes it refers to, so it is built after them and destroyed before them.
    PaneLink m_link{m_source, m_result};
    std::vector<ReadoutRequest> requests;
};

TEST_F(LinkedPanes, ZoomPanAndBackInEitherPaneMoveBoth)
{
    OpenAndRun(1200, 900);
    ASSERT_TRUE(m_link.IsCoupled());
    struct Action
    {
        const char* name;
        void (*run)(Pane& pane);
    };
    // The actions build on each other, each starting from the view the last one left. The pan by a
    // million pixels far exceeds the picture and so runs into its edge. The last action restores
    // the whole view, so the round for the other pane starts where the first did.
    const Action actions[] = {
        {"zoom in",
         [](Pane& p) {
             p.ZoomIn({30, 40});
         }},
        {"zoom in again",
         [](Pane& p) {
             p.ZoomIn({200, 10});
         }},
        {"pan", [](Pane& p) { p.PanBy(-35, 12); }},
        {"zoom out",
         [](Pane& p) {
             p.ZoomOut({100, 100});
         }},
        {"pan to the corner", [](Pane& p) { p.PanBy(-1e6, -1e6); }},
        {"back to whole", [](Pane& p) { p.ShowWhole(); }},
    };
    for (Pane* from : {&m_source, &m_result})
        for (const Action& action : actions) {
            action.run(*from);
            EXPECT_TRUE(SameRegion(m_source.View(), m_result.View()))
                << action.name << (from == &m_source ? " in the left pane" : " in the right");
        }
    EXPECT_TRUE(m_source.View().IsWhole());
}

TEST_F(LinkedPanes, KeysZoomAroundTheCentreOfBothPanes)
{
    OpenAndRun(1200, 900);
    // (110, 115) is the centre of a 220 × 230 pane. The picture point there is noted before
    // zooming and must still be there after two steps, apart from rounding.
    const ViewPoint centre = m_source.View().ToPicture({110, 115});
    m_link.ZoomIn();
    m_link.ZoomIn();
    EXPECT_FALSE(m_result.View().IsWhole());
    EXPECT_TRUE(SameRegion(m_source.View(), m_result.View()));
    EXPECT_NEAR(m_result.View().ToPicture({110, 115}).x, centre.x, 1e-6);
    m_link.ZoomOut();
    EXPECT_TRUE(SameRegion(m_source.View(), m_result.View()));
    m_link.ShowWhole();
    EXPECT_TRUE(m_source.View().IsWhole());
    EXPECT_TRUE(m_result.View().IsWhole());
}

TEST_F(LinkedPanes, WithoutAResultTheLeftPaneZoomsAlone)
{
    m_source.Draw(Grey(1200, 900));
    EXPECT_FALSE(m_link.IsCoupled());
    // Uncoupled, the zoom stays on the left, and the right view remains whole.
    m_source.ZoomIn({50, 50});
    EXPECT_FALSE(m_source.View().IsWhole());
    EXPECT_TRUE(m_result.View().IsWhole());
    m_result.ZoomIn({50, 50}); // an empty pane has nothing to zoom
    EXPECT_TRUE(m_result.View().IsWhole());

    // The first result joins the view the left pane has.
    m_result.Draw(Grey(1200, 900));
    EXPECT_TRUE(m_link.IsCoupled());
    // The left pane was already zoomed, so equality here means the result took over that view and
    // did not reset it.
    EXPECT_TRUE(SameRegion(m_source.View(), m_result.View()));
}

TEST_F(LinkedPanes, ANewResultKeepsTheView)
{
    OpenAndRun(1200, 900);
    // Zooms in one pane and pans in the other, so the view to be kept is the product of both.
    m_result.ZoomIn({10, 200});
    m_source.PanBy(7, -3);
    // A copy, taken before the new result is drawn, so that it cannot change along with the pane's
    // view.
    const PaneView before = m_source.View();
    m_result.Draw(Grey(1200, 900, 17));
    EXPECT_TRUE(SameRegion(before, m_source.View()));
    EXPECT_TRUE(SameRegion(before, m_result.View()));
}

TEST_F(LinkedPanes, ANewOpenReturnsBothToTheWholeViewAndUnlinksTheOldResult)
{
    OpenAndRun(1200, 900);
    m_source.ZoomIn({10, 200});
    m_source.Draw(Grey(1200, 900, 30)); // another picture of the same size
    EXPECT_TRUE(m_source.View().IsWhole());
    EXPECT_TRUE(m_result.View().IsWhole());
    // Equal sizes are not enough for a link: the result must also have been drawn after the
    // picture on the left.
    EXPECT_FALSE(m_link.IsCoupled()) << "the right pane still shows the previous picture's result";
    m_source.ZoomIn({10, 200});
    EXPECT_TRUE(m_result.View().IsWhole());

    // Drawing the result again couples the panes, and the right one joins the zoom made on the
    // left in the meantime.
    m_result.Draw(Grey(1200, 900));
    EXPECT_TRUE(SameRegion(m_source.View(), m_result.View()));

    // A result of another size (an open whose result is still to come) stays apart.
    m_source.Draw(Grey(640, 480));
    // Drawn after its source, but 1200 × 900 does not match 640 × 480, so there is no pixel for
    // pixel relation to link by.
    m_result.Draw(Grey(1200, 900));
    EXPECT_FALSE(m_link.IsCoupled());
}

TEST_F(LinkedPanes, AClearedPaneEndsTheLinkAndItsZoom)
{
    OpenAndRun(1200, 900);
    m_source.ZoomIn({10, 200});
    // Clearing the left pane ends the link and returns both views to the whole, while the right
    // pane keeps its picture and can still be zoomed.
    m_source.Clear(); // an open that failed
    EXPECT_FALSE(m_link.IsCoupled());
    EXPECT_TRUE(m_source.View().IsWhole());
    EXPECT_TRUE(m_result.View().IsWhole());
    m_source.ZoomIn({10, 200});
    EXPECT_TRUE(m_source.View().IsWhole()) << "nothing to zoom";
    m_result.ZoomIn({10, 200});
    EXPECT_FALSE(m_result.View().IsWhole()) << "the old result zooms on its own";
    // Pointing at a pane without a picture hits no pixel, so neither pane gets a mark.
    m_source.PointTo({10.5, 10.5});
    EXPECT_FALSE(m_source.HasMark());
    EXPECT_FALSE(m_result.HasMark());
}

TEST_F(LinkedPanes, PointerMarksThePixelInBothPanesAndAsksForItsReadout)
{
    OpenAndRun(1200, 900);
    // Four steps take the scale from 220 / 1200, about 0.18, to about 0.45 pane pixels per picture
    // pixel. Part of the picture then lies outside the pane, which leaves room for the pan further
    // down.
    for (int i = 0; i < 4; ++i)
        m_source.ZoomIn({100, 100});
    int x = 0, y = 0;
    // The pointer is over the right pane, but the mark must appear in both, at the pixel the right
    // view reports for that point.
    m_result.PointTo({57.5, 31.5});
    ASSERT_TRUE(m_result.View().PixelAt({57.5, 31.5}, x, y));
    for (const Pane* pane : {&m_source, &m_result}) {
        EXPECT_TRUE(pane->HasMark());
        EXPECT_EQ(pane->MarkX(), x);
        EXPECT_EQ(pane->MarkY(), y);
    }
    EXPECT_EQ(m_result.Readout(), "x " + std::to_string(x) + ", y " + std::to_string(y));
    EXPECT_TRUE(m_source.Readout().empty()) << "the readout stands by the pointer only";
    ASSERT_FALSE(requests.empty());
    // While coupled, a request asks for the values of both pictures, whichever pane the pointer is
    // over.
    EXPECT_TRUE(requests.back().source);
    EXPECT_TRUE(requests.back().result);

    // The picture moves under a pointer that stays: the mark follows the pixel now under it.
    m_result.PanBy(-40, 0);
    int movedX = 0;
    ASSERT_TRUE(m_result.View().PixelAt({57.5, 31.5}, movedX, y));
    // At about 0.45 pane pixels per picture pixel, 40 pane pixels are some 89 picture pixels, so
    // the pixel under the pointer must differ.
    EXPECT_NE(movedX, x);
    EXPECT_EQ(m_source.MarkX(), movedX);

    // Leaving one pane removes the mark from both and the readout with it.
    m_result.PointerLeft();
    EXPECT_FALSE(m_source.HasMark());
    EXPECT_FALSE(m_result.HasMark());
    EXPECT_TRUE(m_result.Readout().empty());
}

TEST_F(LinkedPanes, UnlinkedPanesReadOutTheirOwnPictureOnly)
{
    m_source.Draw(Grey(1200, 900));
    m_source.PointTo({10.5, 10.5});
    ASSERT_FALSE(requests.empty());
    EXPECT_TRUE(requests.back().source);
    EXPECT_FALSE(requests.back().result) << "no result yet";
    EXPECT_FALSE(m_result.HasMark());

    // The size differs from the 1200 × 900 on the left, so the panes stay uncoupled although both
    // now show a picture.
    m_result.Draw(Grey(640, 480));
    // Takes the pointer off the left pane first, so that its mark is gone before the right pane is
    // tested.
    m_source.PointerLeft();
    m_result.PointTo({10.5, 10.5});
    EXPECT_FALSE(requests.back().source) << "the result of another picture";
    EXPECT_TRUE(requests.back().result);
    EXPECT_FALSE(m_source.HasMark());
    EXPECT_TRUE(m_result.HasMark());
}

// The inner scope destroys the link while both panes live on. Its end must remove whatever ties
// the panes to it, or the zoom that follows would call into a destroyed object.
TEST(PaneLinkLifetime, PanesOutliveTheirLink)
{
    Pane source, result;
    {
        PaneLink link(source, result);
        source.SetClientSize(100, 100);
        result.SetClientSize(100, 100);
        source.Draw(Grey(50, 50));
        result.Draw(Grey(50, 50));
    }
    source.ZoomIn({10, 10}); // no link left to reach
    EXPECT_FALSE(source.View().IsWhole());
    // The panes were coupled inside the scope; that the right view stays whole shows that the
    // coupling ended with the link.
    EXPECT_TRUE(result.View().IsWhole());
}

} // namespace
