// The panes' linked view through the main dialog's own flow: commands keep it, an open
// returns to the whole picture, the readout reads the opened image and the result, and
// nothing but the screen depends on the view.
#include "mainwnd/Messages.h"
#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/TestSupport.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

using namespace testsupport;

namespace {

using panes::PaneView;
using panes::ViewPoint;

// Exact equality with no tolerance: it passes only if both views hold the very same numbers, not
// merely ones that look alike on screen.
bool SameRegion(const PaneView& a, const PaneView& b)
{
    return a.IsWhole() == b.IsWhole() && a.ScaleX() == b.ScaleX() && a.OriginX() == b.OriginX() &&
           a.OriginY() == b.OriginY();
}

// OpenCV keeps pixels as B, G, R, so the indexes run backwards: Vec3b(200, 10, 60) gives "R 60 G
// 10 B 200". std::to_string prints each byte as a number, not as a character.
std::string Rgb(const cv::Vec3b& bgr)
{
    return "R " + std::to_string(bgr[2]) + " G " + std::to_string(bgr[1]) + " B " +
           std::to_string(bgr[0]);
}

class LinkedView : public testing::Test
{
protected:
    // Both pictures are 130 by 90 pixels, so a view that resets on the second open cannot be put
    // down to a change of size.
    LinkedView() : cwd(dir.Path())
    {
        cv::imwrite(dir.File("photo.png"), NaturalImage(90, 130, 4));
        cv::imwrite(dir.File("other.png"), NaturalImage(90, 130, 8));
        dlg.realRedraw = true;
        // A fixed pane size makes the tests' pane points meaningful: {30, 25} is the centre of 60
        // by 50.
        dlg.m_srcPicture.SetClientSize(60, 50);
        dlg.m_dstPicture.SetClientSize(60, 50);
    }

    void Zoom(panes::Pane& pane, int steps, ViewPoint at = {20.5, 10.5})
    {
        for (int i = 0; i < steps; ++i)
            pane.ZoomIn(at);
    }

    // The readout over the pane at a pane point, and the pixel it names.
    std::string ReadoutAt(panes::Pane& pane, ViewPoint at, int& x, int& y)
    {
        // The pointer must be in place before Readout() is asked, and it leaves again so that no
        // pointed position carries over to the next reading. x and y come from the pane's own
        // view, which lets the caller look up the expected pixel independently.
        pane.PointTo(at);
        EXPECT_TRUE(pane.View().PixelAt(at, x, y));
        const std::string text = pane.Readout();
        pane.PointerLeft();
        return text;
    }

    // The order matters: cwd is built from dir's path, and destruction runs in reverse, so the
    // dialog goes before the folder it worked in.
    TempDir dir;
    ScopedWorkingDir cwd;
    FlowHarness dlg;
};

TEST_F(LinkedView, CommandsKeepTheViewAnOpenReturnsToTheWholePicture)
{
    dlg.Open(dir.File("photo.png"));
    Zoom(dlg.m_srcPicture, 3);
    dlg.m_srcPicture.PanBy(-7, 3);
    EXPECT_TRUE(dlg.m_dstPicture.View().IsWhole()) << "no result yet";

    dlg.OnCommand(ID_MEAN_FILTER);
    ASSERT_TRUE(dlg.messages.empty());
    EXPECT_FALSE(dlg.m_dstPicture.View().IsWhole());
    EXPECT_TRUE(SameRegion(dlg.m_srcPicture.View(), dlg.m_dstPicture.View()));

    // Zooming from the right pane this time shows that the link works in both directions. The view
    // is then copied, to compare against after each command.
    Zoom(dlg.m_dstPicture, 1, {40.5, 30.5});
    const PaneView zoomed = dlg.m_dstPicture.View();
    for (int command : {ID_RGB_TO_GRAY, ID_CANNY, ID_GAUSSIAN_FILTER}) {
        dlg.OnCommand(command);
        EXPECT_TRUE(SameRegion(zoomed, dlg.m_dstPicture.View())) << command;
        EXPECT_TRUE(SameRegion(zoomed, dlg.m_srcPicture.View())) << command;
    }

    dlg.Open(dir.File("other.png"));
    EXPECT_TRUE(dlg.m_srcPicture.View().IsWhole());
    EXPECT_TRUE(dlg.m_dstPicture.View().IsWhole());
    Zoom(dlg.m_srcPicture, 2);
    EXPECT_TRUE(dlg.m_dstPicture.View().IsWhole()) << "the result still belongs to the first photo";
    // A result made from the new photo links the panes again, taking over the two zoom steps made
    // on the left alone.
    dlg.OnCommand(ID_RGB_TO_GRAY);
    EXPECT_TRUE(SameRegion(dlg.m_srcPicture.View(), dlg.m_dstPicture.View()));

    // An open that fails changes nothing: the picture, the result and their view stay.
    const PaneView before = dlg.m_dstPicture.View();
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // reads it.
    std::ofstream(dir.File("text.jpg")) << "not a picture";
    dlg.Open(dir.File("text.jpg"));
    EXPECT_EQ(dlg.messages.size(), 1u);
    EXPECT_FALSE(dlg.m_srcPicture.Shown().IsNull());
    EXPECT_TRUE(SameRegion(before, dlg.m_dstPicture.View()));
    EXPECT_TRUE(SameRegion(dlg.m_srcPicture.View(), dlg.m_dstPicture.View()));
}

TEST_F(LinkedView, KeyCommandsZoomBothPanesAroundTheCentreAndBack)
{
    dlg.Open(dir.File("photo.png"));
    dlg.OnCommand(ID_RGB_TO_GRAY);
    // Taken before any zoom: the picture point under the pane's centre must still be there after
    // three steps in and one out.
    const ViewPoint centre = dlg.m_srcPicture.View().ToPicture({30, 25});
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(dlg.OnCommand(ID_VIEW_ZOOM_IN));
    EXPECT_TRUE(dlg.OnCommand(ID_VIEW_ZOOM_OUT));
    // A reference, not a copy: the last check on it sees the view after ID_VIEW_WHOLE.
    const PaneView& view = dlg.m_dstPicture.View();
    EXPECT_FALSE(view.IsWhole());
    EXPECT_TRUE(SameRegion(dlg.m_srcPicture.View(), view));
    // A small tolerance here, since zooming in and out accumulates rounding.
    EXPECT_NEAR(view.ToPicture({30, 25}).x, centre.x, 1e-9);
    EXPECT_NEAR(view.ToPicture({30, 25}).y, centre.y, 1e-9);
    EXPECT_TRUE(dlg.OnCommand(ID_VIEW_WHOLE));
    EXPECT_TRUE(dlg.m_srcPicture.View().IsWhole());
    EXPECT_TRUE(view.IsWhole());
    EXPECT_TRUE(dlg.messages.empty());
}

TEST_F(LinkedView, ReadoutShowsTheOpenedImageAndTheResultAtThePointedPixel)
{
    dlg.Open(dir.File("photo.png"));
    Zoom(dlg.m_srcPicture, 4);
    int x = 0, y = 0;
    std::string text = ReadoutAt(dlg.m_srcPicture, {33.5, 17.5}, x, y);
    const std::string place = "x " + std::to_string(x) + ", y " + std::to_string(y);
    EXPECT_EQ(text, place + " · 原图 " + Rgb(dlg.m_srcImage.at<cv::Vec3b>(y, x)));

    // The command keeps the view, so the same pane point names the same pixel and place stays
    // valid. A grey result adds one number, the colour result further down three.
    dlg.OnCommand(ID_RGB_TO_GRAY);
    text = ReadoutAt(dlg.m_dstPicture, {33.5, 17.5}, x, y);
    EXPECT_EQ(text, place + " · 原图 " + Rgb(dlg.m_srcImage.at<cv::Vec3b>(y, x)) + " · 结果 " +
                        std::to_string(dlg.m_dstImage.at<uchar>(y, x)));

    dlg.OnCommand(ID_MEDIAN_FILTER);
    text = ReadoutAt(dlg.m_srcPicture, {33.5, 17.5}, x, y);
    EXPECT_EQ(text, place + " · 原图 " + Rgb(dlg.m_srcImage.at<cv::Vec3b>(y, x)) + " · 结果 " +
                        Rgb(dlg.m_dstImage.at<cv::Vec3b>(y, x)));
}

TEST_F(LinkedView, SavingWritesTheWholeResultWhateverTheView)
{
    dlg.Open(dir.File("photo.png"));
    dlg.OnCommand(ID_RGB_TO_GRAY);
    Zoom(dlg.m_dstPicture, 5);
    // The shift is larger than the 60 by 50 pane, so the view is well away from where it was
    // zoomed.
    dlg.m_dstPicture.PanBy(-100, -100);
    const std::string path = dir.File("saved.png");
    dlg.SaveAs(path);
    ASSERT_TRUE(dlg.messages.empty());
    // IMREAD_UNCHANGED keeps the grey file at one channel; the default would expand it to three
    // and the comparison would fail.
    EXPECT_TRUE(SameImage(cv::imread(path, cv::IMREAD_UNCHANGED), dlg.m_dstImage));
    EXPECT_EQ(dlg.m_dstPicture.Shown().Width(), 130) << "the pane holds the whole result";
}

} // namespace
