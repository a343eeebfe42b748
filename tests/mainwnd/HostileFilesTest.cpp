// Crafted files and file-system faults, as a hostile user would try them: each gives a bounded,
// explained outcome, and nothing the user had is lost.
#include "tests/support/HostileFiles.h"
#include "tests/mainwnd/ChildProcess.h"
#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <sstream>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A folder with an opened picture, one result in "result.png" and in the right pane.
class Hostile : public testing::Test
{
protected:
    Hostile() : cwd(dir.Path())
    {
        dlg.realRedraw = true;
        cv::imwrite(dir.File("photo.png"), NaturalImage(60, 80, 7));
        dlg.Open(dir.File("photo.png"));
        dlg.OnCommand(ID_RGB_TO_GRAY);
        EXPECT_TRUE(dlg.messages.empty());
        dlg.messages.clear();
        resultBytes = ReadBytes("result.png");
        shownResult = dlg.m_dstPicture.Shown().Image();
        heldResult = dlg.m_dstImage;
    }

    // The result, its file and the right pane are as they were before the hostile step.
    void ExpectResultKept()
    {
        EXPECT_EQ(ReadBytes("result.png"), resultBytes);
        EXPECT_EQ(dlg.m_dstPicture.Shown().Image(), shownResult);
        EXPECT_EQ(dlg.m_dstImage.data, heldResult.data);
    }

    std::string Write(const std::string& name, const Bytes& bytes)
    {
        WriteBytes(dir.File(name), bytes);
        return dir.File(name);
    }

    TempDir dir;
    ScopedWorkingDir cwd;
    FlowHarness dlg;
    Bytes resultBytes;
    QImage shownResult;
    cv::Mat heldResult;
};

struct OpenRow
{
    const char* name;
    const char* file;
    std::function<Bytes()> make;
    const char* says; // a part of the one message
    bool processable; // whether m_srcImage holds the picture afterwards
};

std::ostream& operator<<(std::ostream& out, const OpenRow& row)
{
    return out << row.name;
}

const OpenRow kOpenRows[] = {
    {"DeflateTiffNamedJpg", "picture.jpg", [] { return DeflateTiff(32767, 32767); },
     "不是受支持的 JPEG、PNG 或 BMP 图片", false},
    {"RleBmpOfAnUnusualHeaderAboveTheLimit", "picture.bmp",
     [] {
         return BmpFile({52, 18900, 14000, 8, 1});
     },
     "超过了 200 百万像素的上限", false},
    {"PngOfTwoHundredTenMegapixels", "picture.png", [] { return PngBomb(15000, 14000); },
     "超过了 200 百万像素的上限", false},
    {"ProgressiveJpegOfTenThousandScans", "picture.jpg",
     [] { return JpegWithScans(cv::Mat(2048, 2048, CV_8UC1, cv::Scalar(90)), 10000); },
     "扫描次数超过了 100 次的上限", false},
    // A decoder's cost grows with the square of the segments it keeps: seconds at 256 KB.
    {"JpegOfSixtyFourThousandEmptyExifSegments", "picture.jpg",
     [] {
         return JpegWithSegments(NaturalImage(64, 64, 2), JpegSegment(0xe1), 65536,
                                 SegmentPlace::AfterStart);
     },
     "标记段超过了 1000 个的上限", false},
    {"JpegOfSixtyFourThousandEmptyComments", "picture.jpg",
     [] {
         return JpegWithSegments(NaturalImage(64, 64, 2), JpegSegment(0xfe), 65536,
                                 SegmentPlace::AfterScans);
     },
     "标记段超过了 1000 个的上限", false},
    {"ZeroBytes", "picture.jpg", [] { return Bytes(); }, "文件是空的", false},
    // Qt reads no BMP information header of 52 bytes; OpenCV does.
    {"BmpOnlyOpenCvReads", "picture.bmp",
     [] {
         return BmpFile({52, 640, 480, 8, 1});
     },
     "无法显示，但可以被处理", true},
};

class HostileOpen : public Hostile, public testing::WithParamInterface<OpenRow>
{
};

// Bounded: in a child under an 8 GB address-space cap, the peak grows by little.
TEST_P(HostileOpen, IsBoundedAndExplained)
{
    const OpenRow& row = GetParam();
    const std::string path = Write(row.file, row.make());
    const ChildResult child = RunInChild([&] {
        dlg.Open(path);
        return dlg.messages.empty() ? std::string() : dlg.messages.front().text;
    });
    ASSERT_TRUE(child.finished);
    RecordProperty("peak_growth_mb", std::to_string(child.peakGrowthMb));
    EXPECT_TRUE(Contains(child.output, row.says)) << child.output;
    EXPECT_LT(child.peakGrowthMb, 64) << "a decoder set out for the declared size";
}

// A file refused, or one no decoder reads, is not an opened picture: the picture of before
// stays in both the pane and the commands. One only OpenCV reads opens without a picture on
// the left: the pane never shows an earlier picture than the one the commands work on. The
// result of before stays either way.
TEST_P(HostileOpen, KeepsThePictureUnlessTheNewOneCanBeProcessed)
{
    const OpenRow& row = GetParam();
    const picture::Picture shown = dlg.m_srcPicture.Shown();
    const cv::Mat opened = dlg.m_srcImage;
    ASSERT_FALSE(shown.IsNull());
    dlg.Open(Write(row.file, row.make()));
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_TRUE(Contains(dlg.messages[0].text, row.says)) << dlg.messages[0].text;
    if (row.processable) {
        EXPECT_TRUE(dlg.m_srcPicture.Shown().IsNull());
        EXPECT_FALSE(dlg.m_srcImage.empty());
    } else {
        EXPECT_TRUE(dlg.m_srcPicture.Shown().SharesPixelsWith(shown));
        EXPECT_EQ(dlg.m_srcImage.data, opened.data);
    }
    EXPECT_TRUE(dlg.m_isLoaded);
    ExpectResultKept();
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileOpen, testing::ValuesIn(kOpenRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hostile, TextChunksAreNeverInflated)
{
    // 100 texts of 7.9 MB each around one pixel: about 800 KB on disk.
    const std::string path = Write("texts.png", PngWithCompressedTexts(100, 7'900'000));
    const ChildResult child = RunInChild([&] {
        dlg.Open(path);
        std::ostringstream out;
        out << dlg.messages.size() << " " << dlg.m_srcImage.cols << "x" << dlg.m_srcImage.rows
            << " " << dlg.m_srcPicture.Shown().Width();
        return out.str();
    });
    ASSERT_TRUE(child.finished);
    RecordProperty("peak_growth_mb", std::to_string(child.peakGrowthMb));
    EXPECT_EQ(child.output, "0 1x1 1") << "no message, and both decoders read the pixel";
    EXPECT_LT(child.peakGrowthMb, 64);
}

TEST_F(Hostile, OversizedResultFileIsRefusedByTheResultHistogram)
{
    WriteBytes("result.png", PngBomb(30000, 30000));
    resultBytes = ReadBytes("result.png");
    const ChildResult child = RunInChild([&] {
        dlg.OnBnClickedHistDst();
        return dlg.messages.empty() ? std::string() : dlg.messages.front().text;
    });
    ASSERT_TRUE(child.finished);
    RecordProperty("peak_growth_mb", std::to_string(child.peakGrowthMb));
    EXPECT_TRUE(Contains(child.output, "result.png")) << child.output;
    EXPECT_TRUE(Contains(child.output, "超过了 200 百万像素的上限")) << child.output;
    EXPECT_LT(child.peakGrowthMb, 64);

    dlg.OnBnClickedHistDst();
    EXPECT_EQ(dlg.messages.size(), 1u);
    ExpectResultKept();
}

TEST_F(Hostile, SegmentFloodInTheResultFileIsRefusedByTheResultHistogram)
{
    WriteBytes("result.png", JpegWithSegments(NaturalImage(64, 64, 2), JpegSegment(0xe2), 65536,
                                              SegmentPlace::AfterStart));
    resultBytes = ReadBytes("result.png");
    dlg.OnBnClickedHistDst();
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_TRUE(Contains(dlg.messages[0].text, "result.png")) << dlg.messages[0].text;
    EXPECT_TRUE(Contains(dlg.messages[0].text, "标记段超过了 1000 个的上限"))
        << dlg.messages[0].text;
    ExpectResultKept();
}

// What cameras write around a photo is far from the limit: it opens without a word.
TEST_F(Hostile, CameraLikeJpegOpens)
{
    const cv::Mat photo = NaturalImage(64, 80, 4);
    dlg.Open(Write("camera.jpg", CameraLikeJpeg(photo)));
    EXPECT_TRUE(dlg.messages.empty()) << dlg.messages.front();
    EXPECT_EQ(dlg.m_srcImage.size(), photo.size());
    EXPECT_EQ(dlg.m_srcPicture.Shown().Width(), photo.cols);
}

// A JPEG cut short (a partial download) opens, its missing part grey, and the left caption
// says the file is incomplete; a whole one, also with bytes after its end, says nothing.
TEST_F(Hostile, CutShortJpegOpensAndItsCaptionSaysSo)
{
    const Bytes whole = Encode(NaturalImage(120, 160, 3), ".jpg");
    Bytes padded = whole;
    padded.insert(padded.end(), 300, 0);
    const struct
    {
        const char* file;
        Bytes bytes;
        const char* caption;
    } cases[] = {
        {"third.jpg", Bytes(whole.begin(), whole.begin() + whole.size() / 3),
         "third.jpg（文件不完整）"},
        {"lastByteMissing.jpg", Bytes(whole.begin(), whole.end() - 1),
         "lastByteMissing.jpg（文件不完整）"},
        {"whole.jpg", whole, "whole.jpg"},
        {"padded.jpg", padded, "padded.jpg"},
    };
    for (const auto& c : cases) {
        dlg.Open(Write(c.file, c.bytes));
        EXPECT_TRUE(dlg.messages.empty()) << c.file << ": " << dlg.messages.front().text;
        dlg.messages.clear();
        EXPECT_EQ(dlg.m_srcPicture.Caption(), c.caption);
        EXPECT_EQ(dlg.m_srcImage.size(), cv::Size(160, 120)) << c.file << " opened";
        EXPECT_FALSE(dlg.m_srcPicture.Shown().IsNull()) << c.file << " shown";
    }
}

// "result.png" rewritten in place to the same size, its modification time put back (cp -p,
// rsync --inplace -t): the result histogram reads the file, not the picture held.
TEST_F(Hostile, SameSizeRewriteWithItsTimeRestoredIsReadFromTheFile)
{
    dlg.OnCommand(ID_MEAN_FILTER); // a colour result: held as the histogram takes it
    ASSERT_TRUE(dlg.messages.empty());
    ASSERT_TRUE(dlg.m_session.GetResult().stamp.has_value());
    const Bytes written = ReadBytes("result.png");
    struct stat before;
    ASSERT_EQ(stat("result.png", &before), 0);
    // The file times tick coarsely: wait until a fresh change would carry another time.
    for (struct stat probe = before; probe.st_ctim.tv_sec == before.st_ctim.tv_sec &&
                                     probe.st_ctim.tv_nsec == before.st_ctim.tv_nsec;) {
        WriteBytes(dir.File("probe"), {0});
        ASSERT_EQ(stat(dir.File("probe").c_str(), &probe), 0);
    }
    // The same bytes again: what matters is that the file was written, not what it holds.
    const Bytes& other = written;
    const int fd = open("result.png", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, other.data(), other.size()), static_cast<ssize_t>(other.size()));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(futimens(fd, times), 0);
    close(fd);
    const uchar* held = dlg.m_dstImage.data;
    dlg.OnBnClickedHistDst();
    EXPECT_TRUE(dlg.messages.empty()) << dlg.messages.front().text;
    EXPECT_NE(dlg.m_dstImage.data, held) << "the file was not read";
    EXPECT_FALSE(dlg.m_session.GetResult().stamp.has_value());
}

// A command whose result could not be written leaves the earlier result on screen: that is
// what a save writes.
TEST_F(Hostile, SaveAfterAFailedWriteSavesWhatTheUserSaw)
{
    {
        FileSizeLimit limit(64);
        dlg.OnCommand(ID_MEAN_FILTER);
    }
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_EQ(dlg.m_dstImage.channels(), 1) << "the held result is the one written and shown";
    dlg.messages.clear();
    dlg.SaveAs(dir.File("saved.png"));
    ASSERT_TRUE(dlg.messages.empty()) << dlg.messages.front().text;
    EXPECT_TRUE(SameImage(cv::imread(dir.File("saved.png"), cv::IMREAD_UNCHANGED), heldResult));
    EXPECT_EQ(ReadBytes("result.png"), resultBytes);
}

// A "result.png" from an earlier run becomes the held result through the result histogram,
// but it was never shown: there is nothing to save yet.
TEST(StaleResult, IsNotSavedThroughTheResultHistogram)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "the histogram window needs a display";
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    FlowHarness dlg;
    dlg.realHistogram = true;
    cv::imwrite("result.png", NaturalImage(20, 30, 9));
    cv::imwrite("photo.png", NaturalImage(40, 50, 1));
    dlg.Open(dir.File("photo.png"));

    ShowAndCloseHistogram([&] { dlg.OnBnClickedHistDst(); });
    ASSERT_TRUE(dlg.messages.empty());
    ASSERT_EQ(dlg.m_dstImage.size(), cv::Size(30, 20)) << "the held result is the file's";

    dlg.SaveAs(dir.File("saved.png"));
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_TRUE(Contains(dlg.messages[0].text, "还没有可以保存的处理结果"));
    EXPECT_FALSE(FileExists(dir.File("saved.png")));
}

mode_t ModeOf(const std::string& path)
{
    struct stat status
    {
    };
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

class Umask
{
public:
    explicit Umask(mode_t mask) : m_previous(umask(mask)) {}
    ~Umask() { umask(m_previous); }

private:
    mode_t m_previous;
};

TEST_F(Hostile, ReplacementsKeepTheFilesMode)
{
    ASSERT_EQ(chmod("result.png", 0600), 0);
    dlg.OnCommand(ID_SOBEL);
    ASSERT_TRUE(dlg.messages.empty());
    EXPECT_EQ(ModeOf("result.png"), 0600u) << "result.png";

    const std::string saved = Write("saved.png", {1});
    ASSERT_EQ(chmod(saved.c_str(), 0640), 0);
    dlg.SaveAs(saved);
    ASSERT_TRUE(dlg.messages.empty());
    EXPECT_EQ(ModeOf(saved), 0640u) << "a saved file";
    EXPECT_FALSE(cv::imread(saved).empty());

    // New files get what an ordinary create gives.
    const Umask mask(027);
    std::remove("result.png");
    dlg.OnCommand(ID_SOBEL);
    EXPECT_EQ(ModeOf("result.png"), 0640u);
    dlg.SaveAs(dir.File("new.png"));
    EXPECT_EQ(ModeOf(dir.File("new.png")), 0640u);
}

TEST_F(Hostile, SavesOverFilesWithNamesUpToTheLimit)
{
    for (const std::size_t length : {249u, 252u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".png";
        const std::string path = Write(name, {'o', 'l', 'd'});
        dlg.messages.clear();
        dlg.SaveAs(path);
        EXPECT_TRUE(dlg.messages.empty()) << length << ": " << dlg.messages.front().text;
        EXPECT_TRUE(SameImage(cv::imread(path, cv::IMREAD_UNCHANGED), heldResult)) << length;
    }
    // Only the saved files, the picture and the result: no temporary file stays.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              5);

    const std::string tooLong = dir.File(std::string(252, 'n') + ".png");
    dlg.SaveAs(tooLong);
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_TRUE(Contains(dlg.messages[0].text, "文件名过长")) << dlg.messages[0].text;
    EXPECT_FALSE(Contains(dlg.messages[0].text, "Unknown"));
}

TEST_F(Hostile, NameThatIsNotUtf8IsWrittenAsItIs)
{
    const std::string path = dir.File("out\xff.png");
    dlg.SaveAs(path);
    ASSERT_TRUE(dlg.messages.empty()) << dlg.messages.front().text;
    EXPECT_TRUE(SameImage(cv::imread(path, cv::IMREAD_UNCHANGED), heldResult));
    EXPECT_FALSE(FileExists(dir.File("out\xEF\xBF\xBD.png")));

    // And opened as it is.
    dlg.Open(path);
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_FALSE(dlg.m_srcPicture.Shown().IsNull());
}

} // namespace
