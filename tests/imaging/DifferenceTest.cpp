// The difference view's pixels against a plain loop over the same pictures.
#include "imaging/Difference.h"
#include "imaging/ImageProcessor.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using testsupport::SameImage;

namespace {

// The source in the result's channels: grey as the grey command makes it.
cv::Mat ComparedSource(const cv::Mat& result, const cv::Mat& source)
{
    // Converts only when a grey result meets a colour source. Otherwise the source is returned as
    // it is, sharing its pixels, so callers must only read from it.
    if (result.channels() == 1 && source.channels() == 3)
        return ImageProcessor().ConvertToGray(source);
    return source;
}

// |a - b| per byte, and the largest of them; then each scaled by 255 / largest, rounded half up.
imaging::Difference PlainDifference(const cv::Mat& result, const cv::Mat& source)
{
    const cv::Mat compared = ComparedSource(result, source);
    cv::Mat raw(result.size(), result.type());
    int largest = 0;
    for (int y = 0; y < result.rows; ++y)
        for (int i = 0; i < result.cols * result.channels(); ++i) {
            const int d = std::abs(int(result.ptr(y)[i]) - int(compared.ptr(y)[i]));
            raw.ptr(y)[i] = uchar(d);
            largest = std::max(largest, d);
        }
    // Starts from a copy of the raw differences. For equal pictures largest stays 0, the loop with
    // its division is skipped, and the copy is already the all-black answer.
    cv::Mat stretched = raw.clone();
    if (largest > 0)
        for (int y = 0; y < raw.rows; ++y)
            for (int i = 0; i < raw.cols * raw.channels(); ++i) {
                const double scaled = raw.ptr(y)[i] * 255.0 / largest;
                // Adding 0.5 before cutting to an integer rounds halves up. In the colour 1 × 1
                // case the differences are 3, 10 and 0: 3 × 255 / 10 = 76.5 becomes 77, 10 becomes
                // 255 and 0 stays 0.
                stretched.ptr(y)[i] = uchar(int(scaled + 0.5));
            }
    return {stretched, largest};
}

// The upper bound is exclusive, so the default of 256 covers all byte values from 0 to 255. The
// same seed and shape give the same picture again.
cv::Mat Random(int rows, int cols, int type, unsigned seed, int low = 0, int high = 256)
{
    cv::Mat image(rows, cols, type);
    cv::RNG rng(seed);
    rng.fill(image, cv::RNG::UNIFORM, low, high);
    return image;
}

// The source with each byte moved by at most 'step' (kept in range).
cv::Mat Nudged(const cv::Mat& source, int step, unsigned seed)
{
    cv::Mat moved = source.clone();
    cv::RNG rng(seed);
    for (int y = 0; y < moved.rows; ++y)
        for (int i = 0; i < moved.cols * moved.channels(); ++i) {
            // The upper bound is exclusive here too, hence step + 1: a step of 1 draws from -1, 0
            // and 1.
            const int v = moved.ptr(y)[i] + rng.uniform(-step, step + 1);
            // Saturation can only shrink a move: 255 + 1 stays 255, a difference of 0. So no byte
            // ends up further than step from its source.
            moved.ptr(y)[i] = cv::saturate_cast<uchar>(v);
        }
    return moved;
}

struct Case
{
    std::string name;
    cv::Mat result, source;
    int largest; // -1: whatever the plain loop finds
};

std::vector<Case> Cases()
{
    const cv::Mat colour = Random(37, 23, CV_8UC3, 1);
    const cv::Mat grey = ImageProcessor().ConvertToGray(colour);
    // 701 rows are tall enough to be split among threads, and the odd width leaves a remainder for
    // code that handles several pixels at a time.
    const cv::Mat large = Random(701, 1003, CV_8UC3, 2);
    // A white grey picture against a black colour one gives the widest possible difference, 255,
    // at which the stretch changes nothing.
    cv::Mat black(5, 3, CV_8UC3, cv::Scalar::all(0)), white(5, 3, CV_8UC1, cv::Scalar(255));
    cv::Mat one(1, 1, CV_8UC3, cv::Scalar(10, 200, 30));
    cv::Mat oneResult(1, 1, CV_8UC3, cv::Scalar(13, 190, 30));
    return {
        {"grey result equal to the grey source", grey.clone(), colour, 0},
        {"colour result equal to the source", colour.clone(), colour, 0},
        {"colour, differences of at most 1", Nudged(colour, 1, 3), colour, 1},
        {"grey, differences of at most 1", Nudged(grey, 1, 4), colour, 1},
        {"grey, the largest difference 255", white, black, 255},
        {"colour 1 × 1", oneResult, one, 10},
        {"grey 1 × 1", cv::Mat(1, 1, CV_8UC1, cv::Scalar(0)), one, -1},
        {"colour, odd size, random", Random(37, 23, CV_8UC3, 5), colour, -1},
        {"grey, odd size, small differences", Nudged(grey, 6, 6), colour, -1},
        {"colour, large, many bands", Nudged(large, 40, 7), large, -1},
        {"grey, large, many bands", Random(701, 1003, CV_8UC1, 8), large, -1},
        {"one row", Random(1, 999, CV_8UC3, 9), Random(1, 999, CV_8UC3, 10), -1},
        {"one column", Random(999, 1, CV_8UC1, 11), Random(999, 1, CV_8UC3, 12), -1},
    };
}

TEST(Difference, MatchesAPlainLoop)
{
    for (const Case& c : Cases()) {
        const imaging::Difference expected = PlainDifference(c.result, c.source);
        const imaging::Difference got = imaging::StretchedDifference(c.result, c.source);
        // Checks the test data, not the code under test: random moves of at most 1 must really
        // contain a 1, or the case would not cover what its name says.
        if (c.largest >= 0) {
            EXPECT_EQ(expected.largest, c.largest) << c.name << ": the case is what it says";
        }
        EXPECT_EQ(got.largest, expected.largest) << c.name;
        EXPECT_EQ(got.image.type(), c.result.type()) << c.name;
        EXPECT_TRUE(SameImage(got.image, expected.image)) << c.name;
    }
}

TEST(Difference, EqualPicturesAreBlackAndTheLargestDifferenceWhite)
{
    for (const Case& c : Cases()) {
        const imaging::Difference got = imaging::StretchedDifference(c.result, c.source);
        double low = 0, high = 0;
        // minMaxLoc takes one channel when no positions are asked to be limited by a mask, so
        // reshape views the colour samples as one wide row each: 23 columns of 3 channels become
        // 69 columns.
        cv::minMaxLoc(got.image.reshape(1), &low, &high);
        // The largest difference d maps to d × 255 / d = 255 whatever its size. Only a pair
        // without differences has no white sample.
        EXPECT_EQ(high, got.largest == 0 ? 0.0 : 255.0) << c.name;
    }
}

TEST(Difference, UnstretchedIsTheAbsoluteDifference)
{
    for (const Case& c : Cases()) {
        const cv::Mat compared = ComparedSource(c.result, c.source);
        cv::Mat expected(c.result.size(), c.result.type());
        for (int y = 0; y < c.result.rows; ++y)
            for (int i = 0; i < c.result.cols * c.result.channels(); ++i)
                expected.ptr(y)[i] = uchar(std::abs(c.result.ptr(y)[i] - compared.ptr(y)[i]));
        EXPECT_TRUE(SameImage(imaging::AbsoluteDifference(c.result, c.source), expected)) << c.name;
    }
}

TEST(Difference, RefusesPicturesOfOtherSizesOrDepths)
{
    const cv::Mat source(4, 5, CV_8UC3, cv::Scalar::all(9));
    // 5 × 4 against 4 × 5 has the same number of pixels, so comparing totals would not be enough
    // to refuse it. The pixels are left unset because the call has to throw before their values
    // matter.
    EXPECT_THROW(imaging::StretchedDifference(cv::Mat(5, 4, CV_8UC3), source), cv::Exception);
    EXPECT_THROW(imaging::StretchedDifference(cv::Mat(4, 5, CV_16UC1), source), cv::Exception);
    EXPECT_THROW(imaging::AbsoluteDifference(cv::Mat(4, 5, CV_8UC4), source), cv::Exception);
}

} // namespace
