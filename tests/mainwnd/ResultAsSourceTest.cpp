// The shown result taken as the opened picture: the matrix a file of it would give, the panes
// and their zoom kept, nothing written; and then the commands run on it.
#include "picture/PictureMat.h"
#include "commands/CommandTable.h"
#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/PicturePixels.h"
#include "tests/support/TestSupport.h"

#include <QImage>

#include <string>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

class ResultAsSource : public testing::Test
{
protected:
    ResultAsSource() : cwd(dir.Path())
    {
        // An odd width: rows of grey and colour results are not a multiple of four bytes.
        cv::imwrite("photo.png", testsupport::NaturalImage(61, 83, 5));
        dlg.realRedraw = true;
        dlg.Open(dir.File("photo.png"));
    }

    testsupport::TempDir dir;
    testsupport::ScopedWorkingDir cwd;
    FlowHarness dlg;
};

// Grey and colour results both become what cv::imread in colour makes of the saved result.
TEST_F(ResultAsSource, GivesWhatOpeningTheResultFileWould)
{
    for (const int command : {ID_RGB_TO_GRAY, ID_MEDIAN_FILTER, ID_CANNY}) {
        dlg.OnCommand(command);
        const std::vector<unsigned char> written = testsupport::ReadBytes("result.png");
        dlg.OnCommand(ID_RESULT_AS_SOURCE);
        EXPECT_TRUE(dlg.messages.empty()) << command;
        const cv::Mat opened = cv::imread("result.png", cv::IMREAD_COLOR);
        EXPECT_TRUE(testsupport::SameImage(dlg.m_srcImage, opened)) << command;
        EXPECT_EQ(&dlg.m_srcPicture.Shown().Image(), &dlg.m_dstPicture.Shown().Image())
            << "the same picture in both panes: " << command;
        EXPECT_EQ(testsupport::ReadBytes("result.png"), written) << "nothing is written";
        EXPECT_TRUE(dlg.m_isLoaded);
        EXPECT_EQ(dlg.Origin(), CLumivexDlg::SourceOrigin::Result);
        const commands::Command& row = *commands::FindById(command);
        const std::string name = "结果：" + commands::Describe(row, commands::Defaults(row));
        EXPECT_EQ(dlg.SourceName(), name);
        EXPECT_EQ(dlg.m_srcPicture.Caption(), name) << "the left caption names the step it came from";
    }
}

// Median then Canny without a save and an open in between.
TEST_F(ResultAsSource, TheNextCommandRunsOnTheResult)
{
    dlg.OnCommand(ID_MEDIAN_FILTER);
    const cv::Mat median = dlg.m_dstImage.clone();
    dlg.OnCommand(ID_RESULT_AS_SOURCE);
    dlg.OnCommand(ID_CANNY);
    cv::Mat grey, edges;
    cv::cvtColor(median, grey, cv::COLOR_BGR2GRAY);
    cv::Canny(grey, edges, 50.0, 150.0);
    EXPECT_TRUE(testsupport::SameImage(dlg.m_dstImage, edges));
    EXPECT_TRUE(testsupport::SameImage(cv::imread("result.png", cv::IMREAD_UNCHANGED), edges));
}

TEST_F(ResultAsSource, WithNothingShownSaysSoAndChangesNothing)
{
    const cv::Mat before = dlg.m_srcImage;
    dlg.OnCommand(ID_RESULT_AS_SOURCE);
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_EQ(dlg.messages[0].caption, "提示");
    EXPECT_EQ(dlg.messages[0].text, "还没有处理结果，请先从菜单中选择一个处理命令。");
    EXPECT_EQ(dlg.m_srcImage.data, before.data);
    EXPECT_EQ(dlg.Origin(), CLumivexDlg::SourceOrigin::File);
    EXPECT_EQ(dlg.SourceName(), "photo.png");
}

// The zoom stays as the user had it, in both panes, which stay one magnifier; also when the
// left pane showed a picture of another size (a result kept from an earlier picture).
TEST_F(ResultAsSource, TheZoomStays)
{
    for (const bool otherSize : {false, true}) {
        dlg.m_srcPicture.SetClientSize(300, 200);
        dlg.m_dstPicture.SetClientSize(300, 200);
        dlg.OnCommand(ID_GAUSSIAN_FILTER);
        if (otherSize) {
            cv::imwrite("other.png", testsupport::NaturalImage(40, 50, 9));
            dlg.Open(dir.File("other.png"));
        }
        dlg.m_dstPicture.ZoomIn({10, 20});
        dlg.m_dstPicture.ZoomIn({10, 20});
        const panes::PaneView zoomed = dlg.m_dstPicture.View();
        ASSERT_FALSE(zoomed.IsWhole());
        dlg.OnCommand(ID_RESULT_AS_SOURCE);
        for (const panes::Pane* pane : {&dlg.m_srcPicture, &dlg.m_dstPicture}) {
            const panes::PaneView& view = pane->View();
            EXPECT_FALSE(view.IsWhole()) << otherSize;
            EXPECT_DOUBLE_EQ(view.ScaleX(), zoomed.ScaleX()) << otherSize;
            EXPECT_DOUBLE_EQ(view.OriginX(), zoomed.OriginX()) << otherSize;
            EXPECT_DOUBLE_EQ(view.OriginY(), zoomed.OriginY()) << otherSize;
        }
        EXPECT_TRUE(dlg.m_paneLink.IsCoupled()) << otherSize;
        dlg.m_srcPicture.ZoomIn({150, 100});
        EXPECT_DOUBLE_EQ(dlg.m_dstPicture.View().ScaleX(), dlg.m_srcPicture.View().ScaleX());
        dlg.OnCommand(ID_VIEW_WHOLE);
    }
}

// The conversion itself, against a plain loop: grey repeated, colour kept, alpha dropped.
TEST(ColourImageOf, RepeatsGreyKeepsColourDropsAlpha)
{
    for (const int channels : {1, 3, 4}) {
        const cv::Mat pixels = testsupport::RandomImage(7, 5, CV_8UC(channels), 11);
        const picture::Picture picture = picture::Picture::FromPixels(
            {pixels.cols, pixels.rows, channels, pixels.data, pixels.step});
        const cv::Mat colour = picture::ColourImageOf(picture);
        ASSERT_EQ(colour.type(), CV_8UC3) << channels;
        const cv::Mat seen = testsupport::PixelsOf(picture, 4); // BGRA
        for (int y = 0; y < colour.rows; ++y)
            for (int x = 0; x < colour.cols; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(colour.at<cv::Vec3b>(y, x)[c], seen.at<cv::Vec4b>(y, x)[c])
                        << channels << " channels at " << x << ", " << y;
    }
    EXPECT_TRUE(picture::ColourImageOf(picture::Picture()).empty());
}

} // namespace
