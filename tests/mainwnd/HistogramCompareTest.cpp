// The histogram comparison window through the main dialog: the guard, the figures of the
// opened picture and of the picture the right pane shows, and following the panes while open.
#include "charts/HistogramCompareWindow.h"
#include "mainwnd/CompareWindowHost.h"
#include "picture/ImageMat.h"
#include "session/Texts.h"
#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/PicturePixels.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace testsupport;

namespace {

class HistogramCompare : public testing::Test
{
protected:
    HistogramCompare() : cwd(dir.Path())
    {
        cv::imwrite(dir.File("photo.png"), NaturalImage(90, 130, 4));
        cv::imwrite(dir.File("other.png"), NaturalImage(70, 50, 9));
        cv::imwrite(dir.File("twin.png"), NaturalImage(90, 130, 5)); // photo.png's size
        dlg.realRedraw = true;
    }

    charts::HistogramCompareWindow* Window() const
    {
        return dlg.m_compareWindow ? dlg.m_compareWindow->Window() : nullptr;
    }

    const imaging::GreyComparison& Shown() const { return Window()->Comparison(); }
    bool Stale() const { return Window()->Content().ResultIsStale(); }

    // What the window should show for the opened picture and the picture the right pane shows.
    imaging::GreyComparison Expected() const
    {
        const picture::Picture& shown = dlg.m_dstPicture.Shown();
        const cv::Mat result = shown.IsNull() ? cv::Mat() : picture::MatOver(shown.Image());
        return imaging::CompareGreyLevels(dlg.m_srcImage, result);
    }
    // The same with the true |result − source| in place of the stretched view of it.
    imaging::GreyComparison ExpectedDifference() const
    {
        cv::Mat source = dlg.m_srcImage, difference;
        if (dlg.m_dstImage.channels() == 1)
            cv::cvtColor(source, source, cv::COLOR_BGR2GRAY);
        cv::absdiff(dlg.m_dstImage, source, difference);
        return imaging::CompareGreyLevels(dlg.m_srcImage, difference);
    }

    TempDir dir;
    ScopedWorkingDir cwd;
    FlowHarness dlg;
};

void ExpectSameFigures(const imaging::GreyComparison& a, const imaging::GreyComparison& b)
{
    EXPECT_EQ(a.source.present, b.source.present);
    EXPECT_EQ(a.source.histogram, b.source.histogram);
    EXPECT_EQ(a.result.present, b.result.present);
    EXPECT_EQ(a.result.histogram, b.result.histogram);
    EXPECT_EQ(a.transfer.present, b.transfer.present);
    EXPECT_EQ(a.transfer.spreadLevels, b.transfer.spreadLevels);
}

TEST_F(HistogramCompare, BeforeAnyOpenTheGuardAnswersAndNoWindowOpens)
{
    dlg.OnViewHistogramCompare();
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_EQ(dlg.messages[0].text, "请先打开图片！");
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(HistogramCompare, FollowsCommandsAndOpensWhileOpen)
{
    dlg.Open(dir.File("photo.png"));
    EXPECT_TRUE(dlg.OnCommand(ID_VIEW_HISTOGRAM_COMPARE));
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(Shown().source.present);
    EXPECT_TRUE(Shown().source.fromColour);
    EXPECT_FALSE(Shown().result.present);

    ASSERT_TRUE(dlg.OnCommand(ID_HIST_EQUALIZE));
    ExpectSameFigures(Shown(), Expected());
    EXPECT_TRUE(Shown().transfer.IsPointOperation());
    EXPECT_EQ(Shown().result.maximum, 255);

    ASSERT_TRUE(dlg.OnCommand(ID_MEAN_FILTER));
    ExpectSameFigures(Shown(), Expected());
    EXPECT_TRUE(Shown().result.fromColour);
    EXPECT_FALSE(Shown().transfer.IsPointOperation());

    // A new open: the new source alone; the earlier result is not compared with it.
    dlg.Open(dir.File("other.png"));
    EXPECT_EQ(Shown().source.pixels, 70u * 50u);
    EXPECT_FALSE(Shown().result.present);
    EXPECT_FALSE(Shown().transfer.present);
    EXPECT_TRUE(Stale());
    EXPECT_TRUE(dlg.messages.empty());
}

TEST_F(HistogramCompare, ClosedWindowIsLeftAloneAndShowsTheNewestWhenReopened)
{
    dlg.Open(dir.File("photo.png"));
    dlg.OnViewHistogramCompare();
    ASSERT_TRUE(dlg.OnCommand(ID_RGB_TO_GRAY));
    Window()->close();
    const auto before = Shown().result.histogram;
    ASSERT_TRUE(dlg.OnCommand(ID_HIST_EQUALIZE));
    EXPECT_EQ(Shown().result.histogram, before); // nothing computed for a closed window
    dlg.OnViewHistogramCompare();
    EXPECT_TRUE(Window()->isVisible());
    ExpectSameFigures(Shown(), Expected());
    EXPECT_TRUE(Shown().transfer.IsPointOperation());
}

// The opened picture's grey levels are kept between redraws; a new picture of the same size,
// an edited one in place of the last, or one after the window was closed is never mistaken
// for it.
TEST_F(HistogramCompare, ANewPictureOfTheSameSizeIsCountedAfresh)
{
    dlg.Open(dir.File("photo.png"));
    dlg.OnViewHistogramCompare();
    ASSERT_TRUE(dlg.OnCommand(ID_HIST_EQUALIZE));
    const auto photo = Shown().source.histogram;
    dlg.Open(dir.File("twin.png"));
    EXPECT_EQ(Shown().source.histogram, imaging::SummarizeGrey(dlg.m_srcImage).histogram);
    EXPECT_NE(Shown().source.histogram, photo);
    EXPECT_FALSE(Shown().result.present) << "photo.png's result is not twin.png's";
    EXPECT_FALSE(Shown().transfer.present);
    ASSERT_TRUE(dlg.OnCommand(ID_HIST_EQUALIZE));
    ExpectSameFigures(Shown(), Expected());
    EXPECT_TRUE(Shown().transfer.IsPointOperation());

    // Replaced without an open, as taking the result as the source does.
    dlg.m_session.SetSourceImage(NaturalImage(90, 130, 6));
    dlg.NotifyPicturesChanged();
    ExpectSameFigures(Shown(), Expected());

    Window()->close();
    dlg.Open(dir.File("photo.png"));
    ASSERT_TRUE(dlg.OnCommand(ID_RGB_TO_GRAY));
    dlg.OnViewHistogramCompare();
    ExpectSameFigures(Shown(), Expected());
    EXPECT_EQ(Shown().source.histogram, photo);
}

// A picture with alpha in the right pane is kept as RGBA: read in that order, never written.
// The difference view and "将结果作为原图" change what the panes show: the window follows,
// measuring the difference before the view stretches it.
TEST_F(HistogramCompare, FollowsTheDifferenceViewAndTheResultAsSource)
{
    dlg.Open(dir.File("photo.png"));
    dlg.OnViewHistogramCompare();
    ASSERT_TRUE(dlg.OnCommand(ID_MEAN_FILTER));
    ASSERT_TRUE(dlg.OnCommand(ID_VIEW_DIFFERENCE));
    ExpectSameFigures(Shown(), ExpectedDifference());
    ASSERT_TRUE(dlg.OnCommand(ID_VIEW_DIFFERENCE)); // the result again
    ExpectSameFigures(Shown(), Expected());
    ASSERT_TRUE(dlg.OnCommand(ID_RESULT_AS_SOURCE));
    ExpectSameFigures(Shown(), Expected());
    EXPECT_EQ(Shown().transfer.spreadLevels, 0) << "the source is now the result itself";
    EXPECT_FALSE(Stale());
    EXPECT_TRUE(dlg.messages.empty());
}

TEST_F(HistogramCompare, APictureWithAlphaIsReadInItsOwnOrderAndLeftAlone)
{
    dlg.Open(dir.File("photo.png"));
    dlg.OnViewHistogramCompare();
    cv::Mat bgra(20, 30, CV_8UC4, cv::Scalar(200, 10, 60, 128)); // B G R A
    dlg.m_session.ShowPreview(session::Invocation::Defaults(*commands::FindById(ID_MEAN_FILTER)),
                              bgra);
    const std::uint32_t before = testsupport::PixelAt(dlg.m_dstPicture.Shown(), 3, 4);
    dlg.NotifyPicturesChanged();
    ASSERT_TRUE(Shown().result.present);
    // 0.299 R + 0.587 G + 0.114 B of R 60, G 10, B 200
    EXPECT_EQ(Shown().result.mode, cv::saturate_cast<uchar>(0.299 * 60 + 0.587 * 10 + 0.114 * 200));
    EXPECT_EQ(Shown().result.pixels, 600u);
    EXPECT_EQ(testsupport::PixelAt(dlg.m_dstPicture.Shown(), 3, 4), before);
}

// The result shown, not m_dstImage: the right histogram button replaces m_dstImage unseen.
TEST_F(HistogramCompare, ReadsThePictureTheRightPaneShows)
{
    dlg.Open(dir.File("photo.png"));
    dlg.OnViewHistogramCompare();
    ASSERT_TRUE(dlg.OnCommand(ID_FIXED_THRESHOLD));
    dlg.m_session.SetResultMatrix(cv::Mat(3, 3, CV_8UC1, cv::Scalar(7)));
    dlg.NotifyPicturesChanged();
    EXPECT_EQ(Shown().result.pixels, 90u * 130u);
    EXPECT_TRUE(Shown().transfer.IsPointOperation());
}

} // namespace
