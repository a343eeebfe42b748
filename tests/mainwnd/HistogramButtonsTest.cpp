// The histogram buttons on the paths that open no window.
#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

using namespace testsupport;
using Bytes = std::vector<unsigned char>;

namespace {

class HistogramButtons : public testing::Test
{
protected:
    HistogramButtons() : cwd(dir.Path()) { cv::imwrite("photo.png", NaturalImage(40, 50, 1)); }

    TempDir dir;
    ScopedWorkingDir cwd;
    FlowHarness dlg;
};

TEST_F(HistogramButtons, BothAreGuarded)
{
    for (int id : {IDC_BTN_HIST_SRC, IDC_BTN_HIST_DST}) {
        dlg.messages.clear();
        EXPECT_TRUE(dlg.OnCommand(id));
        ASSERT_EQ(dlg.messages.size(), 1u);
        EXPECT_EQ(dlg.messages[0].text, "请先打开图片！");
        EXPECT_EQ(dlg.messages[0].caption, "提示");
    }
}

TEST_F(HistogramButtons, MissingOrBrokenResultFileIsReportedAndChangesNothing)
{
    dlg.Open(dir.File("photo.png"));
    dlg.OnCommand(ID_RGB_TO_GRAY);
    const cv::Mat held = dlg.m_dstImage;

    for (const Bytes& content : {Bytes{}, Bytes{'j', 'u', 'n', 'k'}}) {
        if (content.empty())
            std::remove("result.png");
        else
            WriteBytes("result.png", content);
        dlg.messages.clear();
        dlg.OnBnClickedHistDst();
        ASSERT_EQ(dlg.messages.size(), 1u);
        EXPECT_NE(dlg.messages[0].text.find("result.png"), std::string::npos);
        EXPECT_EQ(dlg.m_dstImage.data, held.data);
    }
}

TEST_F(HistogramButtons, UndecodableOpenIsReported)
{
    WriteBytes("broken.jpg", {'x'});
    dlg.Open(dir.File("broken.jpg"));
    dlg.messages.clear();
    dlg.OnBnClickedHistSrc();
    EXPECT_EQ(dlg.messages.size(), 1u);
}

} // namespace
