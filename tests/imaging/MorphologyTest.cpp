// Erosion and dilation with a square element of side 2n + 1.
#include "imaging/ImageProcessor.h"
#include "tests/imaging/GreyImages.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <climits>

#include <gtest/gtest.h>

using imagingtest::BgrOf;
using testsupport::SameImage;

namespace {

// Compares ImageProcessor's erosion and dilation with results computed independently: a drawn
// square for a single white pixel, and a brute-force window scan for random pictures. Test
// pictures start out grey, go through BgrOf because the processor takes colour input, and must
// come back as the same grey levels before the window is applied. The remaining tests pin down the
// extremes of the half-width n: zero, wider than the image, INT_MAX and negative.
enum class Primitive
{
    Erode,
    Dilate
};

cv::Mat Morph(Primitive primitive, const cv::Mat& bgr, int n)
{
    ImageProcessor processor;
    return primitive == Primitive::Erode ? processor.Erosion(bgr, n) : processor.Dilation(bgr, n);
}

// The minimum (maximum) over the part of the window that lies inside the image.
cv::Mat PlainMorph(Primitive primitive, const cv::Mat& gray, int n)
{
    cv::Mat result(gray.size(), CV_8UC1);
    for (int y = 0; y < gray.rows; ++y)
        for (int x = 0; x < gray.cols; ++x) {
            // The start value is neutral for the operation: any level is at most 255 for the
            // minimum and at least 0 for the maximum.
            int best = primitive == Primitive::Erode ? 255 : 0;
            // Widened to 64 bits so that y + r and x + r cannot overflow for a large n.
            const long long r = n;
            // Clipping the window means that pixels outside the image have no say. In row 0 with n
            // = 3, wy runs from 0 to 3 instead of from -3.
            for (long long wy = std::max(0LL, y - r);
                 wy <= std::min<long long>(gray.rows - 1, y + r); ++wy)
                for (long long wx = std::max(0LL, x - r);
                     wx <= std::min<long long>(gray.cols - 1, x + r); ++wx) {
                    const int v = gray.at<uchar>(static_cast<int>(wy), static_cast<int>(wx));
                    best = primitive == Primitive::Erode ? std::min(best, v) : std::max(best, v);
                }
            result.at<uchar>(y, x) = static_cast<uchar>(best);
        }
    return result;
}

cv::Mat WhiteDot(cv::Size size, cv::Point at)
{
    cv::Mat gray = cv::Mat::zeros(size, CV_8UC1);
    // The point is given as x, y and must lie inside the picture, since at() does not check this
    // in release builds.
    gray.at<uchar>(at) = 255;
    return gray;
}

struct DotCase
{
    cv::Point at;
    int n;
};

class SingleWhitePixel : public testing::TestWithParam<DotCase>
{
};

TEST_P(SingleWhitePixel, DilatesToAClippedSquareAndErodesAway)
{
    const auto [at, n] = GetParam();
    const cv::Size size(20, 15);
    const cv::Mat dot = BgrOf(WhiteDot(size, at));

    cv::Mat square = cv::Mat::zeros(size, CV_8UC1);
    // Both corners are inclusive, giving a side of 2n + 1, and OpenCV clips the drawing to the
    // image. For a dot at (0, 0) with n = 3 the corners are (-3, -3) and (3, 3), which leaves 4 ×
    // 4 white pixels.
    cv::rectangle(square, cv::Point(at.x - n, at.y - n), cv::Point(at.x + n, at.y + n),
                  cv::Scalar(255), cv::FILLED);
    EXPECT_TRUE(SameImage(Morph(Primitive::Dilate, dot, n), square));
    // With n at least 1, even the clipped window at a corner holds black neighbours, so no white
    // pixel survives.
    EXPECT_EQ(cv::countNonZero(Morph(Primitive::Erode, dot, n)), 0);
}

INSTANTIATE_TEST_SUITE_P(Positions, SingleWhitePixel,
                         testing::Values(DotCase{{10, 7}, 1}, DotCase{{10, 7}, 3},
                                         DotCase{{0, 0}, 1}, DotCase{{0, 0}, 3},
                                         DotCase{{19, 14}, 3}, DotCase{{1, 13}, 3},
                                         DotCase{{18, 0}, 1}, DotCase{{5, 7}, 9}));

// The size is width first: {300, 7} is a picture of 7 rows and 300 columns. Together with {7, 300}
// it tests a window that exceeds the image in one direction only.
struct RandomCase
{
    cv::Size size;
    int n;
};

class AgainstPlainWindow
    : public testing::TestWithParam<std::tuple<Primitive, RandomCase, unsigned>>
{
};

TEST_P(AgainstPlainWindow, EqualsTheWindowMinimumOrMaximum)
{
    const auto& [primitive, c, seed] = GetParam();
    const cv::Mat gray = testsupport::RandomImage(c.size.height, c.size.width, CV_8UC1, seed);
    EXPECT_TRUE(SameImage(Morph(primitive, BgrOf(gray), c.n), PlainMorph(primitive, gray, c.n)));
}

// Sizes and half-widths for one square element, for windows wider than the image, and for
// half-widths large enough to take the two-pass route.
INSTANTIATE_TEST_SUITE_P(
    Windows, AgainstPlainWindow,
    testing::Combine(testing::Values(Primitive::Erode, Primitive::Dilate),
                     testing::Values(RandomCase{{1, 1}, 3}, RandomCase{{3, 2}, 1},
                                     RandomCase{{4, 4}, 3}, RandomCase{{9, 7}, 2},
                                     RandomCase{{64, 80}, 0}, RandomCase{{64, 80}, 3},
                                     RandomCase{{150, 130}, 5}, RandomCase{{150, 130}, 50},
                                     RandomCase{{150, 130}, 51}, RandomCase{{150, 130}, 60},
                                     RandomCase{{64, 80}, 70}, RandomCase{{300, 7}, 120},
                                     RandomCase{{7, 300}, 120}, RandomCase{{321, 257}, 3}),
                     testing::Values(1u, 2u)));

// A window of one pixel leaves the levels alone, but the result is still the one-channel grey
// image, not the colour input.
TEST(Morphology, HalfWidthZeroReturnsTheGreyImage)
{
    const cv::Mat picture = testsupport::NaturalImage(33, 47, 5);
    const cv::Mat gray = imagingtest::GreyOf(picture);
    EXPECT_TRUE(SameImage(ImageProcessor().Erosion(picture, 0), gray));
    EXPECT_TRUE(SameImage(ImageProcessor().Dilation(picture, 0), gray));
}

// Counting outside pixels as black would darken the border under erosion, and counting them as
// white would brighten it under dilation. At n = 40 the window exceeds the 12 × 9 image
// everywhere.
TEST(Morphology, UniformImageUnchangedBordersIncluded)
{
    const cv::Mat picture = imagingtest::UniformBgr(12, 9, 77);
    const cv::Mat expected(12, 9, CV_8UC1, cv::Scalar(77));
    for (int n : {1, 3, 8, 40}) {
        EXPECT_TRUE(SameImage(ImageProcessor().Erosion(picture, n), expected)) << n;
        EXPECT_TRUE(SameImage(ImageProcessor().Dilation(picture, n), expected)) << n;
    }
}

TEST(Morphology, HugeHalfWidthCoversTheWholeImage)
{
    const cv::Mat gray = testsupport::RandomImage(90, 140, CV_8UC1, 9);
    const cv::Mat picture = BgrOf(gray);
    double lowest = 0, highest = 0;
    cv::minMaxLoc(gray, &lowest, &highest);
    const cv::Mat allLowest(gray.size(), CV_8UC1, cv::Scalar(lowest));
    const cv::Mat allHighest(gray.size(), CV_8UC1, cv::Scalar(highest));
    // The picture is 140 columns wide, so 139 is the smallest n whose window reaches from the
    // first column to the last. For INT_MAX, 2n + 1 no longer fits in an int, so the side cannot
    // be computed in that type.
    for (int n : {139, 140, 100000, INT_MAX}) {
        EXPECT_TRUE(SameImage(ImageProcessor().Erosion(picture, n), allLowest)) << n;
        EXPECT_TRUE(SameImage(ImageProcessor().Dilation(picture, n), allHighest)) << n;
    }
}

class NegativeHalfWidth : public testing::TestWithParam<int>
{
};

TEST_P(NegativeHalfWidth, IsRefused)
{
    const cv::Mat picture = testsupport::NaturalImage(20, 20, 1);
    EXPECT_THROW(ImageProcessor().Erosion(picture, GetParam()), cv::Exception);
    EXPECT_THROW(ImageProcessor().Dilation(picture, GetParam()), cv::Exception);
}

// -1 is the first value below the permitted 0. INT_MIN has no positive counterpart in int, so a
// check that negates n would overflow.
INSTANTIATE_TEST_SUITE_P(Values, NegativeHalfWidth, testing::Values(-1, -2, -50, INT_MIN));

} // namespace
