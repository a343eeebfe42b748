// Grey conversion and histogram equalization.
#include "imaging/ImageProcessor.h"
#include "tests/imaging/GreyImages.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using imagingtest::UniformBgr;
using testsupport::SameImage;

namespace {

// Runs BGR pictures through ImageProcessor and compares the one-channel results with levels worked
// out by hand, by a range check or by OpenCV itself. The parameter class feeds one level into both
// operations, while the plain tests use pictures with several levels. Each call builds its own
// ImageProcessor, so no state passes between tests.
class GreyLevel : public testing::TestWithParam<int>
{
};

TEST_P(GreyLevel, EqualChannelsGiveThatLevel)
{
    const int v = GetParam();
    const cv::Mat gray = ImageProcessor().ConvertToGray(UniformBgr(7, 5, v));
    ASSERT_EQ(gray.type(), CV_8UC1);
    EXPECT_TRUE(SameImage(gray, cv::Mat(7, 5, CV_8UC1, cv::Scalar(v))));
}

// With one occupied level, the usual scale 255 / (total - first count) would divide by zero, so
// this case must return the level itself.
TEST_P(GreyLevel, EqualizingOneLevelChangesNothing)
{
    const int v = GetParam();
    const cv::Mat equalized = ImageProcessor().HistogramEqualization(UniformBgr(9, 11, v));
    EXPECT_TRUE(SameImage(equalized, cv::Mat(9, 11, CV_8UC1, cv::Scalar(v))));
}

INSTANTIATE_TEST_SUITE_P(Levels, GreyLevel, testing::Values(0, 1, 100, 128, 254, 255));

TEST(ConvertToGray, UsesTheStandardWeights)
{
    // Y = 0.299 R + 0.587 G + 0.114 B
    cv::Mat pure(1, 3, CV_8UC3);
    // Channels are stored as B, G, R, so this pixel is pure blue: 0.114 · 255 = 29.07 gives 29.
    // Green gives 149.685, so 150, and red 76.245, so 76.
    pure.at<cv::Vec3b>(0, 0) = {255, 0, 0};
    pure.at<cv::Vec3b>(0, 1) = {0, 255, 0};
    pure.at<cv::Vec3b>(0, 2) = {0, 0, 255};
    const cv::Mat gray = ImageProcessor().ConvertToGray(pure);
    EXPECT_EQ(gray.at<uchar>(0, 0), 29);
    EXPECT_EQ(gray.at<uchar>(0, 1), 150);
    EXPECT_EQ(gray.at<uchar>(0, 2), 76);
}

TEST(HistogramEqualization, StretchesToTheFullRange)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        cv::Mat picture = testsupport::NaturalImage(60, 80, seed);
        // Squeeze the levels into 60..140 so that stretching is visible.
        picture.convertTo(picture, -1, 80.0 / 255.0, 60.0);
        const cv::Mat equalized = ImageProcessor().HistogramEqualization(picture);
        double lowest = 0, highest = 0;
        cv::minMaxLoc(equalized, &lowest, &highest);
        EXPECT_EQ(lowest, 0.0) << "seed " << seed;
        EXPECT_EQ(highest, 255.0) << "seed " << seed;
    }
}

TEST(HistogramEqualization, EqualsTheLibraryEqualizationOfTheGreyImage)
{
    for (const cv::Size size : {cv::Size(1, 1), cv::Size(37, 5), cv::Size(640, 480)}) {
        // cv::Size holds width first, but NaturalImage takes rows first.
        const cv::Mat picture = testsupport::NaturalImage(size.height, size.width, 12);
        cv::Mat expected;
        cv::equalizeHist(imagingtest::GreyOf(picture), expected);
        EXPECT_TRUE(SameImage(ImageProcessor().HistogramEqualization(picture), expected));
    }
}

TEST(HistogramEqualization, TwoLevelsBecomeBlackAndWhite)
{
    // Of 24 pixels, 16 stay at 40 and 8 become 90. Equalization leaves out the lowest level's
    // count: 40 maps to 0, and 90 to 8 · 255 / (24 - 16) = 255.
    cv::Mat gray(4, 6, CV_8UC1, cv::Scalar(40));
    gray.colRange(0, 2).setTo(90);
    const cv::Mat equalized = ImageProcessor().HistogramEqualization(imagingtest::BgrOf(gray));
    cv::Mat expected(4, 6, CV_8UC1, cv::Scalar(0));
    expected.colRange(0, 2).setTo(255);
    EXPECT_TRUE(SameImage(equalized, expected));
}

} // namespace
