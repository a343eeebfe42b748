// The right pane after a command: exactly the pixels that decoding "result.png" gives, and
// unchanged when the file could not be replaced.
#include "tests/mainwnd/CommandCases.h"
#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/PicturePixels.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

namespace {

using testsupport::PixelsOf;
using testsupport::SameImage;

class ResultPane : public testing::Test
{
protected:
    ResultPane() : cwd(dir.Path())
    {
        // An odd width: rows of grey and colour results are not a multiple of four bytes.
        cv::imwrite(dir.File("photo.png"), testsupport::NaturalImage(61, 83, 5));
        dlg.realRedraw = true;
        dlg.Open(dir.File("photo.png"));
    }

    // The pane as the file decodes, in the file's own channels (grey stays grey).
    void ExpectPaneShowsTheFile(const char* command)
    {
        const cv::Mat file = cv::imread("result.png", cv::IMREAD_UNCHANGED);
        ASSERT_FALSE(file.empty()) << command;
        const picture::Picture& shown = dlg.m_dstPicture.Shown();
        EXPECT_FALSE(testsupport::HasAlpha(shown)) << command;
        EXPECT_TRUE(SameImage(PixelsOf(shown, file.channels()), file)) << command;
        if (file.channels() == 1) {
            EXPECT_TRUE(SameImage(PixelsOf(shown, 3), cv::imread("result.png", cv::IMREAD_COLOR)))
                << command << ": a grey result is shown grey";
        }
    }

    testsupport::TempDir dir;
    testsupport::ScopedWorkingDir cwd;
    FlowHarness dlg;
};

TEST_F(ResultPane, ShowsWhatTheFileDecodesToAfterEveryCommand)
{
    ASSERT_TRUE(dlg.messages.empty());
    for (const CommandCase& c : AllCommands()) {
        dlg.OnCommand(c.id);
        // This picture does not reach the fixed seed of region growing, which says so.
        if (c.id == ID_REGION_GROWING && dlg.messages.size() == 1)
            dlg.messages.clear();
        ASSERT_TRUE(dlg.messages.empty()) << c.name << ": " << dlg.messages.front().text;
        ExpectPaneShowsTheFile(c.name);
    }
}

TEST_F(ResultPane, KeepsThePreviousResultWhenTheFileCannotBeReplaced)
{
    dlg.OnCommand(ID_GAUSSIAN_FILTER);
    const cv::Mat before = PixelsOf(dlg.m_dstPicture.Shown(), 3);
    {
        testsupport::FileSizeLimit limit(40); // less than any PNG: as a full disk
        dlg.OnCommand(ID_RGB_TO_GRAY);
    }
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_TRUE(SameImage(PixelsOf(dlg.m_dstPicture.Shown(), 3), before));
    ExpectPaneShowsTheFile("after the failed write");
}

} // namespace
