// Counting a JPEG's scans: what encoders write, restart markers and stuffed bytes inside the
// scans, and the limit on repeated scans.
#include "gate/Gate.h"
#include "gate/JpegHeader.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TestSupport.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

int Scans(const Bytes& jpeg, int limit = gate::kMaxScans)
{
    const auto layout =
        gate::ReadJpegLayout({jpeg.data(), jpeg.size()}, {limit, gate::kMaxSegments});
    return layout ? layout->scans : -1;
}

cv::Mat GreyNoise(int rows, int cols)
{
    cv::Mat grey;
    cv::cvtColor(NaturalImage(rows, cols, 8), grey, cv::COLOR_BGR2GRAY);
    return grey;
}

TEST(ScanCount, MatchesTheMarkersEncodersWrite)
{
    // Noise gives entropy-coded data full of 0xFF 0x00 and, with restarts, RST markers.
    const cv::Mat colour = RandomImage(48, 64, CV_8UC3, 9);
    const struct
    {
        const char* name;
        Bytes jpeg;
    } cases[] = {
        {"Baseline", Encode(colour, ".jpg")},
        {"BaselineGrey", Encode(GreyNoise(40, 40), ".jpg")},
        {"Progressive", Encode(colour, ".jpg", {cv::IMWRITE_JPEG_PROGRESSIVE, 1})},
        {"ProgressiveGrey", Encode(GreyNoise(40, 40), ".jpg", {cv::IMWRITE_JPEG_PROGRESSIVE, 1})},
        {"ProgressiveWithRestarts",
         Encode(colour, ".jpg",
                {cv::IMWRITE_JPEG_PROGRESSIVE, 1, cv::IMWRITE_JPEG_RST_INTERVAL, 1})},
        {"Exif", JpegWithOrientation(colour, 3)},
    };
    for (const auto& c : cases) {
        const int expected = CountScanMarkers(c.jpeg);
        ASSERT_GE(expected, 1) << c.name;
        EXPECT_EQ(Scans(c.jpeg), expected) << c.name;
    }
}

TEST(ScanCount, StopsAtTheEndOfImage)
{
    Bytes jpeg = Encode(GreyNoise(16, 16), ".jpg");
    const int scans = Scans(jpeg);
    // Another picture appended after the end marker is not the decoders' concern.
    const Bytes again = jpeg;
    jpeg.insert(jpeg.end(), again.begin(), again.end());
    EXPECT_EQ(Scans(jpeg), scans);
}

TEST(ScanCount, LimitIsOneHundredScans)
{
    const cv::Mat grey = GreyNoise(32, 32);
    const struct
    {
        int scans;
        bool accepted;
    } cases[] = {{100, true}, {101, false}, {10000, false}};
    for (const auto& c : cases) {
        const Bytes jpeg = JpegWithScans(grey, c.scans);
        const gate::Verdict verdict = gate::Inspect(jpeg);
        EXPECT_EQ(verdict.Accepted(), c.accepted) << c.scans;
        if (!c.accepted) {
            EXPECT_EQ(verdict.refusal, gate::Refusal::TooManyScans) << c.scans;
            EXPECT_EQ(verdict.scans, gate::kMaxScans + 1) << "counting stops past the limit";
        }
    }
}

// A segment whose length field says less than its own two bytes: the decoders take it as
// those two bytes and read on, so the scans after it are counted too.
TEST(ScanCount, CountsOnPastASegmentTooShortForItsLength)
{
    const auto withBogusSegment = [](Bytes jpeg, std::initializer_list<std::uint8_t> segment) {
        for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
            if (jpeg[i] == 0xff && jpeg[i + 1] == 0xda) {
                jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(i), segment);
                return jpeg;
            }
        throw std::runtime_error("no scan");
    };
    const cv::Mat grey = GreyNoise(32, 32);
    const Bytes ordinary = Encode(grey, ".jpg", {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
    const Bytes bomb = JpegWithScans(grey, 10000);
    const struct
    {
        const char* name;
        std::initializer_list<std::uint8_t> segment;
    } cases[] = {
        {"CommentOfLengthZero", {0xff, 0xfe, 0x00, 0x00}},
        {"ExifOfLengthOne", {0xff, 0xe1, 0x00, 0x01}},
        {"AppOfLengthZero", {0xff, 0xe5, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        // The decoder itself goes on past the segment to the pixels after it.
        const cv::Mat decoded =
            cv::imdecode(withBogusSegment(ordinary, c.segment), cv::IMREAD_GRAYSCALE);
        ASSERT_TRUE(SameImage(decoded, cv::imdecode(ordinary, cv::IMREAD_GRAYSCALE))) << c.name;

        EXPECT_EQ(Scans(withBogusSegment(ordinary, c.segment)), CountScanMarkers(ordinary))
            << c.name;
        const gate::Verdict verdict = gate::Inspect(withBogusSegment(bomb, c.segment));
        EXPECT_EQ(verdict.refusal, gate::Refusal::TooManyScans) << c.name;
    }
}

} // namespace
