// The histogram canvas: 512 × 300, black, with a blue polyline of the min-max scaled bins.
#include "imaging/HistogramCanvas.h"
#include "tests/imaging/GreyImages.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 512, kHeight = 300;

cv::Mat BlueMask(const cv::Mat& canvas)
{
    cv::Mat blue;
    cv::inRange(canvas, cv::Scalar(255, 0, 0), cv::Scalar(255, 0, 0), blue);
    return blue;
}

void ExpectOnlyBlackAndBlue(const cv::Mat& canvas)
{
    cv::Mat black;
    cv::inRange(canvas, cv::Scalar(0, 0, 0), cv::Scalar(0, 0, 0), black);
    EXPECT_EQ(cv::countNonZero(black) + cv::countNonZero(BlueMask(canvas)),
              static_cast<int>(canvas.total()));
}

class UniformLevel : public testing::TestWithParam<int>
{
};

TEST_P(UniformLevel, DrawsOneSpikeAtTwiceTheLevel)
{
    const int v = GetParam();
    const cv::Mat canvas = imaging::DrawHistogramCanvas(cv::Mat(40, 30, CV_8UC1, cv::Scalar(v)));
    ASSERT_EQ(canvas.type(), CV_8UC3);
    ASSERT_EQ(canvas.size(), cv::Size(kWidth, kHeight));
    ExpectOnlyBlackAndBlue(canvas);

    const cv::Mat blue = BlueMask(canvas);
    EXPECT_NE(blue.at<uchar>(0, 2 * v), 0) << "the spike reaches the top";
    // Every row above the bottom one is blue only next to x = 2v, and blue there.
    for (int y = 0; y < kHeight - 1; ++y) {
        const int lo = std::max(0, 2 * v - 3), hi = std::min(kWidth, 2 * v + 4);
        const int near = cv::countNonZero(blue.row(y).colRange(lo, hi));
        EXPECT_GT(near, 0) << "row " << y;
        EXPECT_EQ(cv::countNonZero(blue.row(y)), near) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, UniformLevel, testing::Values(0, 1, 100, 128, 254, 255));

TEST(HistogramCanvas, EqualCountsLieOnTheLowerEdge)
{
    // All 256 levels equally often: every bin scales to 0, so y = 300 everywhere and only
    // the thick line's upper half shows, in the last row.
    const cv::Mat canvas = imaging::DrawHistogramCanvas(imagingtest::AllLevels());
    const cv::Mat blue = BlueMask(canvas);
    EXPECT_EQ(cv::countNonZero(blue.rowRange(0, kHeight - 1)), 0);
    EXPECT_GT(cv::countNonZero(blue.row(kHeight - 1)), 500);
}

TEST(HistogramCanvas, BinsScaleFromTheSmallestToTheLargestCount)
{
    // Every level at least 100 times; level 10 most often, level 200 half as often, level 30
    // least often: 10 lies on top, 200 in the middle, 30 on the lower edge.
    cv::Mat gray(1, 0, CV_8UC1);
    for (int v = 0; v < 256; ++v) {
        const int count = v == 10 ? 500 : v == 200 ? 300 : v == 30 ? 100 : 120;
        cv::hconcat(gray, cv::Mat(1, count, CV_8UC1, cv::Scalar(v)), gray);
    }
    const cv::Mat blue = BlueMask(imaging::DrawHistogramCanvas(gray));
    // (count - 100) / 400 · 300 from the bottom: 500 → y 0, 300 → y 150, 120 → y 285.
    EXPECT_NE(blue.at<uchar>(0, 20), 0);
    EXPECT_NE(blue.at<uchar>(150, 400), 0);
    EXPECT_NE(blue.at<uchar>(285, 100), 0);
    EXPECT_EQ(blue.at<uchar>(280, 100), 0);
    EXPECT_EQ(blue.at<uchar>(140, 400), 0);
    EXPECT_NE(blue.at<uchar>(kHeight - 1, 60), 0); // level 30, the least frequent
    EXPECT_EQ(cv::countNonZero(blue.row(kHeight - 3).colRange(80, 380)), 0);
}

TEST(HistogramCanvas, ScaledBinsRoundHalvesToEvenOnOneThickPolyline)
{
    // Largest count 600, smallest 0: each bin scales by exactly 0.5. Counts 5, 3 and 1 give
    // 2.5, 1.5 and 0.5, which round to 2, 2 and 0.
    cv::Mat gray(1, 609, CV_8UC1, cv::Scalar(0));
    gray.colRange(600, 605).setTo(100);
    gray.colRange(605, 608).setTo(101);
    gray.colRange(608, 609).setTo(200);
    const auto heightOf = [](int level) {
        return level == 0 ? 300 : level == 100 || level == 101 ? 2 : 0;
    };
    cv::Mat expected(kHeight, kWidth, CV_8UC3, cv::Scalar(0, 0, 0));
    for (int i = 1; i < 256; ++i)
        cv::line(expected, cv::Point(2 * (i - 1), kHeight - heightOf(i - 1)),
                 cv::Point(2 * i, kHeight - heightOf(i)), cv::Scalar(255, 0, 0), 2, cv::LINE_8);
    EXPECT_TRUE(testsupport::SameImage(imaging::DrawHistogramCanvas(gray), expected));
}

TEST(HistogramCanvas, SameCanvasSizeForAnyPicture)
{
    for (const cv::Size size : {cv::Size(1, 1), cv::Size(3000, 2), cv::Size(640, 480)}) {
        const cv::Mat gray =
            imagingtest::GreyOf(testsupport::NaturalImage(size.height, size.width, 1));
        const cv::Mat canvas = imaging::DrawHistogramCanvas(gray);
        EXPECT_EQ(canvas.size(), cv::Size(kWidth, kHeight));
        ExpectOnlyBlackAndBlue(canvas);
    }
}

} // namespace
