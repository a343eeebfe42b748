// Opening real files of every kind, good and bad: no crash, either a picture or a message,
// and the left pane agrees with the image the operations see.
#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/PicturePixels.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <sys/resource.h>

using namespace testsupport;

namespace {

// Opens good, damaged and oversized files through the dialog and checks that each ends in a
// picture or a message. A table pairs a maker of file bytes with the outcome expected; OpenFixture
// writes the bytes to a temporary folder and opens them, and ExpectAgreement() compares the pane's
// picture with m_srcImage, which are decoded separately. The table's test also bounds the memory
// used and runs a command afterwards. EXIF orientations, a CMYK file and a 100-megapixel picture
// have tests of their own.
enum class Outcome
{
    Picture,
    Message,
    // For damaged files that a decoder may partly read. If no message comes, the pane and the
    // image must still agree.
    Either
};

struct FileCase
{
    // Becomes part of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    const char* ext;
    // Called when the case runs, so building the table encodes no pictures.
    std::function<Bytes()> make;
    Outcome outcome;
};

// Lets GoogleTest print a case by its name in place of a dump of the object's bytes.
std::ostream& operator<<(std::ostream& out, const FileCase& c)
{
    return out << c.name;
}

cv::Mat Colourful(int rows, int cols)
{
    return NaturalImage(rows, cols, 3);
}

// Keeps the first half, so the header survives and the picture data breaks off.
Bytes Truncated(Bytes bytes)
{
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// The highest resident size so far, which Linux gives in kilobytes. It does not fall when memory
// is freed, so a difference also catches a large buffer that was already released.
long PeakRssMb()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

const std::vector<FileCase>& Cases()
{
    // 25000 × 33000 is 825 million pixels, at three bytes each 2,475,000,000 bytes, more than a
    // signed 32-bit number holds. 64250 × 64250 is 4,128,062,500, so there the pixel count alone
    // exceeds it. Such files are small but must be refused from the declared size.
    static const std::vector<FileCase> cases = {
        {"ZeroBytes", ".jpg", [] { return Bytes(); }, Outcome::Message},
        {"TextRenamedToJpg", ".jpg", [] { return Bytes{'h', 'e', 'l', 'l', 'o', '\n'}; },
         Outcome::Message},
        {"TruncatedJpeg", ".jpg", [] { return Truncated(Encode(Colourful(64, 80), ".jpg")); },
         Outcome::Either},
        {"TruncatedPng", ".png", [] { return Truncated(Encode(Colourful(64, 80), ".png")); },
         Outcome::Either},
        {"PngBadCrc", ".png", [] { return PngWithBadCrc(Encode(Colourful(64, 80), ".png")); },
         Outcome::Either},
        {"PngBadZlib", ".png", [] { return PngWithBadZlib(Encode(Colourful(64, 80), ".png")); },
         Outcome::Either},
        {"BmpBadHeader", ".bmp", [] { return BmpWithBadHeader(); }, Outcome::Either},
        {"PngDeclaring25000x33000", ".png", [] { return PngBomb(25000, 33000); }, Outcome::Message},
        {"PngDeclaring64250x64250", ".png", [] { return PngBomb(64250, 64250); }, Outcome::Message},
        {"JpegDeclaring25000x33000", ".jpg", [] { return JpegBomb(25000, 33000); },
         Outcome::Message},
        {"JpegDeclaring64250x64250", ".jpg", [] { return JpegBomb(64250, 64250); },
         Outcome::Message},
        {"Grey16Png", ".png", [] { return Encode(RandomImage(40, 50, CV_16UC1, 1), ".png"); },
         Outcome::Picture},
        {"Rgba16Png", ".png", [] { return Encode(RandomImage(40, 50, CV_16UC4, 2), ".png"); },
         Outcome::Picture},
        {"PalettePngWithTransparency", ".png", [] { return PalettePngWithTransparency(30, 20); },
         Outcome::Picture},
        {"GreyJpeg", ".jpg",
         [] {
             // Reduced to one channel before encoding, so that the file itself is a grey JPEG and
             // not a colour one with grey pixels.
             cv::Mat grey;
             cv::cvtColor(Colourful(60, 40), grey, cv::COLOR_BGR2GRAY);
             return Encode(grey, ".jpg");
         },
         Outcome::Picture},
        {"ProgressiveJpeg", ".jpg",
         [] {
             return Encode(Colourful(60, 90), ".jpg", {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
         },
         Outcome::Picture},
        {"PngWithAlpha", ".png", [] { return Encode(RandomImage(33, 21, CV_8UC4, 5), ".png"); },
         Outcome::Picture},
        {"OnePixel", ".png", [] { return Encode(Colourful(1, 1), ".png"); }, Outcome::Picture},
        {"OneRow", ".png", [] { return Encode(Colourful(1, 300), ".png"); }, Outcome::Picture},
        {"OneColumn", ".bmp", [] { return Encode(Colourful(300, 1), ".bmp"); }, Outcome::Picture},
    };
    return cases;
}

class OpenFixture : public testing::Test
{
protected:
    OpenFixture() : cwd(dir.Path()) {}

    void OpenBytes(const Bytes& bytes, const std::string& ext)
    {
        const std::string path = dir.File(std::string("picture") + ext);
        WriteBytes(path, bytes);
        dlg.Open(path);
    }

    // Both decoders made a picture, of the same size (orientation included).
    void ExpectAgreement()
    {
        // Fatal, because the checks below need a picture on both sides.
        ASSERT_FALSE(dlg.m_srcImage.empty());
        ASSERT_FALSE(dlg.m_srcPicture.Shown().IsNull());
        EXPECT_EQ(dlg.m_srcPicture.Shown().Width(), dlg.m_srcImage.cols);
        EXPECT_EQ(dlg.m_srcPicture.Shown().Height(), dlg.m_srcImage.rows);
        // Operations get 8-bit BGR whatever the file held: grey, 16 bits a channel, a palette or
        // alpha.
        EXPECT_EQ(dlg.m_srcImage.type(), CV_8UC3);
    }

    TempDir dir;
    ScopedWorkingDir cwd;
    FlowHarness dlg;
};

class OpenFile : public OpenFixture, public testing::WithParamInterface<FileCase>
{
};

TEST_P(OpenFile, GivesAPictureOrAMessage)
{
    const auto& c = GetParam();
    // Taken before the bytes are made, so making them counts towards the limit too.
    const long before = PeakRssMb();
    OpenBytes(c.make(), c.ext);
    // Decoding 25000 × 33000 at three bytes a pixel would take about 2360 MB, far above the limit,
    // while the small pictures stay well below it.
    EXPECT_LT(PeakRssMb() - before, 400) << "decoding was not refused before a big allocation";
    // A file that neither decoder reads is not an opened picture.
    EXPECT_EQ(dlg.m_isLoaded, !dlg.m_srcImage.empty() || !dlg.m_srcPicture.Shown().IsNull());

    const bool told = !dlg.messages.empty();
    RecordProperty("outcome", told ? dlg.messages[0].text : "picture");
    if (c.outcome == Outcome::Message) {
        EXPECT_TRUE(told);
    }
    if (c.outcome == Outcome::Picture) {
        EXPECT_FALSE(told) << dlg.messages.front().text;
    }
    if (!told)
        ExpectAgreement();
    if (told) {
        // One failed open must give one message, even when both decoders refuse the file.
        EXPECT_EQ(dlg.messages.size(), 1u);
        EXPECT_FALSE(dlg.messages[0].text.empty());
    }

    // Whatever the file held, a command then gives a result or a message, and goes on.
    dlg.messages.clear();
    dlg.OnCommand(ID_RGB_TO_GRAY);
    // With a source image the command must run silently; without one it must say so.
    EXPECT_EQ(dlg.messages.empty(), !dlg.m_srcImage.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, OpenFile, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

class ExifOrientation : public OpenFixture, public testing::WithParamInterface<int>
{
};

// A picture whose quadrants differ, so that each orientation looks different.
cv::Mat Quadrants()
{
    // 64 wide and 40 high: with unequal sides, the orientations that turn the picture by a quarter
    // also show in its size. The colours are in BGR order: red, green, blue and white.
    cv::Mat image(40, 64, CV_8UC3);
    image(cv::Rect(0, 0, 32, 20)).setTo(cv::Scalar(0, 0, 255));
    image(cv::Rect(32, 0, 32, 20)).setTo(cv::Scalar(0, 255, 0));
    image(cv::Rect(0, 20, 32, 20)).setTo(cv::Scalar(255, 0, 0));
    image(cv::Rect(32, 20, 32, 20)).setTo(cv::Scalar(255, 255, 255));
    return image;
}

TEST_P(ExifOrientation, PaneAndImageShowTheSameUprightPicture)
{
    const int orientation = GetParam();
    OpenBytes(JpegWithOrientation(Quadrants(), orientation), ".jpg");
    ASSERT_TRUE(dlg.messages.empty());
    ExpectAgreement();

    const cv::Mat expected = Oriented(Quadrants(), orientation);
    ASSERT_EQ(dlg.m_srcImage.size(), expected.size());
    const auto& shown = dlg.m_srcPicture.Shown();
    // Sample the middle of each quadrant in both decodings.
    for (const cv::Point p : {cv::Point(expected.cols / 4, expected.rows / 4),
                              cv::Point(3 * expected.cols / 4, expected.rows / 4),
                              cv::Point(expected.cols / 4, 3 * expected.rows / 4),
                              cv::Point(3 * expected.cols / 4, 3 * expected.rows / 4)}) {
        // The middle of a quadrant lies far from the colour edges, where JPEG smears. For an
        // upright 64 × 40 picture the points are (16, 10), (48, 10), (16, 30) and (48, 30).
        const cv::Vec3b want = expected.at<cv::Vec3b>(p);
        const cv::Vec3b got = dlg.m_srcImage.at<cv::Vec3b>(p);
        const std::uint32_t argb = PixelAt(shown, p.x, p.y);
        for (int ch = 0; ch < 3; ++ch) {
            // JPEG is lossy, so each channel may be off by up to 8.
            EXPECT_NEAR(got[ch], want[ch], 8) << "image at " << p;
            // Blue is the lowest byte of the ARGB value, so shifting by 8 × ch gives the channels
            // in OpenCV's BGR order.
            EXPECT_NEAR((argb >> (8 * ch)) & 0xff, want[ch], 8) << "pane at " << p;
        }
    }
}

// The end of Range is excluded: this gives 1 to 8, the orientations EXIF defines.
INSTANTIATE_TEST_SUITE_P(AllEight, ExifOrientation, testing::Range(1, 9));

TEST_F(OpenFixture, CmykJpeg)
{
    const std::string rgb = dir.File("rgb.png"), cmyk = dir.File("cmyk.jpg");
    cv::imwrite(rgb, Colourful(50, 70));
    // ImageMagick makes the file because OpenCV writes no CMYK. The quotes keep a path with spaces
    // in one piece.
    const std::string command = "convert '" + rgb + "' -colorspace CMYK '" + cmyk + "'";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "ImageMagick is not installed";
    dlg.Open(cmyk);
    EXPECT_TRUE(dlg.messages.empty());
    ExpectAgreement();
}

TEST_F(OpenFixture, HundredMegapixelPictureOpensAndRuns)
{
    // Enlarging a small random picture gives 100 million pixels without drawing a random number
    // for each.
    cv::Mat small = RandomImage(100, 100, CV_8UC3, 11), big;
    cv::resize(small, big, cv::Size(10000, 10000), 0, 0, cv::INTER_LINEAR);
    ASSERT_TRUE(cv::imwrite(dir.File("big.bmp"), big));
    // Frees about 300 MB before the dialog decodes its own copies.
    big.release();
    dlg.Open(dir.File("big.bmp"));
    ASSERT_TRUE(dlg.messages.empty()) << dlg.messages.front().text;
    ExpectAgreement();
    // The command's result must reach the pane at full size, so the real redraw is switched on
    // before it runs.
    dlg.realRedraw = true;
    dlg.OnCommand(ID_RGB_TO_GRAY);
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_EQ(dlg.m_dstPicture.Shown().Width(), 10000);
}

} // namespace
