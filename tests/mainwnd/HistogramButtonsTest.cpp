// The histogram buttons on the paths that open no window.
#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/TestSupport.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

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

// Spoils the file's middle in place, keeping its inode, size and, unless told otherwise, its
// modification time: what a decode then gives tells whether the file was read.
void SpoilInPlace(const std::string& path, bool keepTime)
{
    struct stat before;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const Bytes junk(64, 0xa5);
    ASSERT_EQ(::pwrite(fd, junk.data(), junk.size(), before.st_size / 2),
              static_cast<ssize_t>(junk.size()));
    if (keepTime) {
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::futimens(fd, times), 0);
    } else {
        const timespec later[2] = {{0, UTIME_OMIT},
                                   {before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec}};
        ASSERT_EQ(::futimens(fd, later), 0);
    }
    ::close(fd);
}

// Our own "result.png": the histogram is of the result in memory, in three channels as a
// decode gives it, and the file is not read: a read would forget the stamp, and a colour result
// is the very pixels held. (Any write to the file, even one that puts its time back, changes
// its change time and makes it read: see the hostile files' tests.)
TEST_F(HistogramButtons, OwnResultFileIsTakenFromMemory)
{
    dlg.Open(dir.File("photo.png"));
    for (int command : {ID_RGB_TO_GRAY, ID_GAUSSIAN_FILTER}) {
        ASSERT_TRUE(dlg.OnCommand(command));
        const cv::Mat written = dlg.m_dstImage;
        const cv::Mat decoded = cv::imread("result.png", cv::IMREAD_COLOR);
        dlg.messages.clear();
        dlg.histograms.clear();
        dlg.OnBnClickedHistDst();
        EXPECT_TRUE(dlg.messages.empty()) << dlg.messages.front();
        ASSERT_EQ(dlg.histograms.size(), 1u);
        EXPECT_TRUE(SameImage(dlg.histograms[0], decoded));
        EXPECT_TRUE(SameImage(dlg.m_dstImage, decoded));
        EXPECT_TRUE(dlg.m_session.GetResult().stamp.has_value()) << "the file was read";
        if (written.channels() == 3) {
            EXPECT_EQ(dlg.m_dstImage.data, written.data) << "no copy of a colour result";
        }
    }
}

// Any other file under the name is read from disk, as before: one that another program put
// there, ours changed in place, or ours after a later write failed.
TEST_F(HistogramButtons, ForeignResultFileIsReadFromDisk)
{
    dlg.Open(dir.File("photo.png"));
    const cv::Mat foreign = NaturalImage(23, 31, 4);

    ASSERT_TRUE(dlg.OnCommand(ID_RGB_TO_GRAY));
    cv::imwrite("other.png", foreign);
    ASSERT_EQ(std::rename("other.png", "result.png"), 0); // another instance's write
    dlg.histograms.clear();
    dlg.OnBnClickedHistDst();
    ASSERT_EQ(dlg.histograms.size(), 1u);
    EXPECT_TRUE(SameImage(dlg.histograms[0], foreign));
    EXPECT_TRUE(SameImage(dlg.m_dstImage, foreign));

    ASSERT_TRUE(dlg.OnCommand(ID_RGB_TO_GRAY));
    SpoilInPlace("result.png", false); // same inode and size, but written since
    dlg.messages.clear();
    dlg.histograms.clear();
    dlg.OnBnClickedHistDst();
    EXPECT_TRUE(dlg.histograms.empty());
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_NE(dlg.messages[0].text.find("已损坏"), std::string::npos) << dlg.messages[0];

    ASSERT_TRUE(dlg.OnCommand(ID_RGB_TO_GRAY));
    const cv::Mat kept = cv::imread("result.png", cv::IMREAD_COLOR);
    {
        FileSizeLimit limit(64); // the next result cannot be written
        dlg.messages.clear();
        dlg.OnCommand(ID_GAUSSIAN_FILTER);
        ASSERT_EQ(dlg.messages.size(), 1u);
    }
    dlg.histograms.clear();
    dlg.OnBnClickedHistDst();
    ASSERT_EQ(dlg.histograms.size(), 1u);
    EXPECT_TRUE(SameImage(dlg.histograms[0], kept)) << "the file's result, not the unwritten one";
}

} // namespace
