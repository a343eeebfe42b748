// Region growing from the pixel the user chose on the left pane, through whatever view it
// shows; the seed's cross and how long it stays.
#include "res/Templates.h"
#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/TestSupport.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

namespace {

constexpr int kWidth = 300, kHeight = 200;

class SeedChoice : public testing::Test
{
protected:
    SeedChoice() : cwd(dir.Path())
    {
        cv::imwrite("photo.png", testsupport::NaturalImage(kHeight, kWidth, 4));
        dlg.Open(dir.File("photo.png"));
        dlg.m_srcPicture.SetClientSize(450, 400);
        dlg.m_dstPicture.SetClientSize(450, 400);
    }

    testsupport::TempDir dir;
    testsupport::ScopedWorkingDir cwd;
    FlowHarness dlg;
};

struct ViewCase
{
    int zoomSteps; // in around the pane point (100, 80)
    double panX, panY;
    panes::ViewPoint click;
};

// The pixel under a pane point, from the view's scale and origin alone.
void ExpectedPixel(const panes::PaneView& view, panes::ViewPoint at, int& x, int& y)
{
    x = int(std::floor(view.OriginX() + at.x / view.ScaleX()));
    y = int(std::floor(view.OriginY() + at.y / view.ScaleY()));
}

TEST_F(SeedChoice, TheClickedPixelIsTheSeedAtAnyZoomAndPan)
{
    // The stretched whole view first: 1.5 pane pixels across and 2 down for each picture pixel.
    struct Whole
    {
        panes::ViewPoint click;
        int x, y;
    };
    for (const Whole& c :
         {Whole{{0.5, 0.5}, 0, 0}, Whole{{449.5, 399.5}, 299, 199}, Whole{{150.5, 100.5}, 100, 50},
          Whole{{1.4, 1.9}, 0, 0}, Whole{{1.6, 2.1}, 1, 1}}) {
        dlg.m_srcPicture.ChooseAt(c.click);
        dlg.OnCommand(ID_REGION_GROWING_HERE);
        ASSERT_TRUE(dlg.m_srcPicture.HasSeed());
        EXPECT_EQ(dlg.m_srcPicture.SeedX(), c.x) << c.click.x << ", " << c.click.y;
        EXPECT_EQ(dlg.m_srcPicture.SeedY(), c.y) << c.click.x << ", " << c.click.y;
        EXPECT_EQ(dlg.m_dstImage.at<uchar>(c.y, c.x), 255) << "the region holds its seed";
    }
    const ViewCase zoomed[] = {
        {1, 0, 0, {225, 200}},        {3, 0, 0, {0.5, 0.5}},    {3, -40, 25, {449.5, 399.5}},
        {6, 100, 100, {17.3, 250.8}}, {12, -900, -900, {3, 3}}, {20, 0, 0, {200, 100}},
    };
    for (const ViewCase& c : zoomed) {
        dlg.OnCommand(ID_VIEW_WHOLE);
        for (int i = 0; i < c.zoomSteps; ++i)
            dlg.m_srcPicture.ZoomIn({100, 80});
        dlg.m_srcPicture.PanBy(c.panX, c.panY);
        ASSERT_FALSE(dlg.m_srcPicture.View().IsWhole());
        int x = 0, y = 0;
        ExpectedPixel(dlg.m_srcPicture.View(), c.click, x, y);
        dlg.m_srcPicture.ChooseAt(c.click);
        dlg.OnCommand(ID_REGION_GROWING_HERE);
        EXPECT_EQ(dlg.m_srcPicture.SeedX(), x) << c.zoomSteps << " steps";
        EXPECT_EQ(dlg.m_srcPicture.SeedY(), y) << c.zoomSteps << " steps";
        EXPECT_EQ(dlg.m_dstImage.at<uchar>(y, x), 255) << c.zoomSteps << " steps";
        EXPECT_TRUE(
            testsupport::SameImage(cv::imread("result.png", cv::IMREAD_UNCHANGED), dlg.m_dstImage));
    }
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_EQ(dlg.dialogsShown, 5 + 6) << "the threshold is asked each time";
}

// The menu keeps its seed, and shows it too; the next command or open hides it, looking closer
// or copying does not.
TEST_F(SeedChoice, TheCrossStaysUntilTheNextCommandOrOpen)
{
    dlg.OnCommand(ID_REGION_GROWING);
    ASSERT_TRUE(dlg.m_srcPicture.HasSeed());
    EXPECT_EQ(dlg.m_srcPicture.SeedX(), 100);
    EXPECT_EQ(dlg.m_srcPicture.SeedY(), 100);
    for (const int keeps : {ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_WHOLE, ID_EDIT_COPY})
        dlg.OnCommand(keeps);
    EXPECT_TRUE(dlg.m_srcPicture.HasSeed());
    dlg.OnCommand(ID_SOBEL);
    EXPECT_FALSE(dlg.m_srcPicture.HasSeed());

    dlg.OnCommand(ID_REGION_GROWING);
    dlg.Open(dir.File("photo.png"));
    EXPECT_FALSE(dlg.m_srcPicture.HasSeed()) << "an open";
    dlg.OnCommand(ID_REGION_GROWING);
    dlg.OnCommand(ID_RESULT_AS_SOURCE);
    EXPECT_FALSE(dlg.m_srcPicture.HasSeed()) << "the result taken as source";
}

// A point that showed no pixel (outside the pane, or before anything was shown) is no seed.
TEST_F(SeedChoice, WithoutAPixelThereIsNoSeed)
{
    dlg.m_srcPicture.ChooseAt({-1, 5});
    dlg.OnCommand(ID_REGION_GROWING_HERE);
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_EQ(dlg.messages[0].text, "请在左侧窗格显示的图片上选择区域生长的种子点。");
    EXPECT_EQ(dlg.dialogsShown, 0);
    EXPECT_FALSE(dlg.m_srcPicture.HasSeed());

    FlowHarness fresh;
    fresh.OnCommand(ID_REGION_GROWING_HERE);
    ASSERT_EQ(fresh.messages.size(), 1u);
    EXPECT_EQ(fresh.messages[0].text, "请先打开图片！");
}

// Every item of the panes' menus has a handler in the main window's message map.
TEST(PaneMenus, EveryItemIsHandled)
{
    testsupport::TempDir dir;
    testsupport::ScopedWorkingDir cwd(dir.Path());
    for (const int menuId : {IDR_SOURCE_PANE_MENU, IDR_RESULT_PANE_MENU}) {
        const res::MenuTemplate& menu = *res::FindMenu(menuId);
        for (std::size_t i = 0; i < menu.entryCount; ++i) {
            if (menu.entries[i].tag != res::MenuTag::Item)
                continue;
            FlowHarness dlg;
            EXPECT_TRUE(dlg.OnCommand(menu.entries[i].command)) << menu.entries[i].text;
        }
    }
}

} // namespace
