// Counting a JPEG's scans: what encoders write, restart markers and stuffed bytes inside the
// scans, and the limit on repeated scans.
#include "Gate.h"
#include "HostileFiles.h"
#include "JpegHeader.h"
#include "TestSupport.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

int Scans(const Bytes& jpeg, int limit = gate::kMaxScans)
{
    const auto layout = gate::ReadJpegLayout({jpeg.data(), jpeg.size()}, limit);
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

} // namespace
