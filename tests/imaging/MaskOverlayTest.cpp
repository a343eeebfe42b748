// A binary result over its source: which results count as masks, and the tint against a plain
// per-pixel reference.
#include "imaging/MaskOverlay.h"

#include <gtest/gtest.h>

namespace {

// Checks the two halves of the overlay separately: IsBinaryMask decides whether a picture
// qualifies as a mask, and TintedMask blends red into the source where the mask is white. The
// blend is compared pixel by pixel with integer arithmetic, and unsuitable inputs must throw
// cv::Exception.
TEST(MaskOverlay, OnlyOneChannelPicturesOfBlackAndWhiteAreMasks)
{
    // Black and white need not both occur, but a single 1 or 254 disqualifies a picture. An empty
    // one must give false.
    const struct
    {
        cv::Mat picture;
        bool mask;
    } cases[] = {
        {cv::Mat(5, 7, CV_8UC1, cv::Scalar(0)), true},
        {cv::Mat(5, 7, CV_8UC1, cv::Scalar(255)), true},
        {(cv::Mat_<uchar>(1, 3) << 0, 255, 0), true},
        {(cv::Mat_<uchar>(1, 3) << 0, 254, 255), false},
        {(cv::Mat_<uchar>(1, 3) << 1, 255, 0), false},
        {cv::Mat(5, 7, CV_8UC3, cv::Scalar(255, 255, 255)), false},
        {cv::Mat(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imaging::IsBinaryMask(c.picture), c.mask) << c.picture;
}

TEST(MaskOverlay, WhitePixelsAreHalfRedTheRestIsTheSource)
{
    for (const cv::Size size : {cv::Size(1, 1), cv::Size(3, 200), cv::Size(333, 97)}) {
        cv::Mat source(size, CV_8UC3), mask(size, CV_8UC1);
        cv::randu(source, 0, 256);
        // The upper bound of randu is exclusive, so this draws 0 or 1, which the multiplication
        // turns into 0 or 255.
        cv::randu(mask, 0, 2);
        mask *= 255;
        const cv::Mat tinted = imaging::TintedMask(source, mask);
        ASSERT_EQ(tinted.type(), CV_8UC3);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                const cv::Vec3b s = source.at<cv::Vec3b>(y, x);
                cv::Vec3b expected = s;
                // Averages with pure red, halves rounded up: blue 101 becomes 51, and red 100
                // becomes (100 + 256) / 2 = 178.
                if (mask.at<uchar>(y, x))
                    expected = {uchar((s[0] + 1) / 2), uchar((s[1] + 1) / 2),
                                uchar((s[2] + 256) / 2)};
                ASSERT_EQ(tinted.at<cv::Vec3b>(y, x), expected) << x << "," << y;
            }
    }
}

TEST(MaskOverlay, OtherPicturesAreRefused)
{
    const cv::Mat colour(4, 4, CV_8UC3, cv::Scalar(1, 2, 3));
    EXPECT_THROW(imaging::TintedMask(colour, cv::Mat(4, 5, CV_8UC1)), cv::Exception);
    EXPECT_THROW(imaging::TintedMask(colour, colour), cv::Exception);
    EXPECT_THROW(imaging::TintedMask(cv::Mat(4, 4, CV_8UC1), cv::Mat(4, 4, CV_8UC1)),
                 cv::Exception);
}

} // namespace
