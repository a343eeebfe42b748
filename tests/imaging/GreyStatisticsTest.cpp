// The grey statistics against plain loops over the pixels and numpy's definitions, and the
// transfer curve of every point operation and of one that is not.
#include "imaging/GreyStatistics.h"
#include "imaging/ImageProcessor.h"
#include "tests/imaging/GreyImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace {

using imaging::GreySummary;
using imaging::kGreyLevels;

// numpy on the flattened grey pixels: np.mean, np.std (ddof 0), np.median, min, max,
// np.argmax(np.bincount(...)), (a == 0).mean(), (a == 255).mean().
struct Reference
{
    std::vector<std::uint64_t> histogram = std::vector<std::uint64_t>(kGreyLevels, 0);
    double mean = 0, deviation = 0, median = 0, black = 0, white = 0;
    // The extremes start at the opposite ends of the range, so the first pixel replaces them or
    // equals them.
    int minimum = 255, maximum = 0, mode = 0;
};

// Needs a one-channel 8-bit picture with at least one pixel, as it divides by the pixel count and
// indexes the sorted values. Reading through at<uchar> keeps the gaps between the rows of a view
// out of the values.
Reference ReferenceOf(const cv::Mat& grey)
{
    Reference r;
    std::vector<int> values;
    for (int y = 0; y < grey.rows; ++y)
        for (int x = 0; x < grey.cols; ++x)
            values.push_back(grey.at<uchar>(y, x));
    const double n = static_cast<double>(values.size());
    double sum = 0;
    for (const int v : values) {
        ++r.histogram[v];
        sum += v;
        r.minimum = std::min(r.minimum, v);
        r.maximum = std::max(r.maximum, v);
    }
    r.mean = sum / n;
    // A second pass, because the squares are taken about the finished mean. Dividing by n and not
    // n - 1 gives the deviation of the whole population.
    double squares = 0;
    for (const int v : values)
        squares += (v - r.mean) * (v - r.mean);
    r.deviation = std::sqrt(squares / n);
    std::sort(values.begin(), values.end());
    // Averages the two middle values of the sorted list. With 256 pixels holding each level once
    // these are indexes 127 and 128, giving 127.5; with an odd count both indexes are the same.
    r.median = (values[(values.size() - 1) / 2] + values[values.size() / 2]) / 2.0;
    // max_element returns the first of equal maxima, so a tie goes to the darkest level, as with
    // argmax. For the picture with each level once the mode is 0.
    r.mode = static_cast<int>(std::max_element(r.histogram.begin(), r.histogram.end()) -
                              r.histogram.begin());
    r.black = r.histogram[0] / n;
    r.white = r.histogram[255] / n;
    return r;
}

void ExpectMatches(const GreySummary& s, const cv::Mat& grey, const std::string& what)
{
    // Adds the picture's name to each failure reported below, which matters because many pictures
    // share these checks.
    SCOPED_TRACE(what);
    const Reference r = ReferenceOf(grey);
    ASSERT_TRUE(s.present);
    EXPECT_EQ(s.pixels, grey.total());
    EXPECT_EQ(std::vector<std::uint64_t>(s.histogram.begin(), s.histogram.end()), r.histogram);
    // The tolerance is relative, with a floor for means below 1, since summing in another order or
    // from a histogram can change the last digits. The median is compared exactly because whole
    // and half numbers have no rounding error.
    EXPECT_NEAR(s.mean, r.mean, 1e-9 * std::max(1.0, r.mean));
    EXPECT_NEAR(s.standardDeviation, r.deviation, 1e-9 * std::max(1.0, r.deviation));
    EXPECT_EQ(s.median, r.median);
    EXPECT_EQ(s.minimum, r.minimum);
    EXPECT_EQ(s.maximum, r.maximum);
    EXPECT_EQ(s.mode, r.mode);
    EXPECT_DOUBLE_EQ(s.shareAtBlack, r.black);
    EXPECT_DOUBLE_EQ(s.shareAtWhite, r.white);
    std::uint64_t running = 0;
    for (int level = 0; level < kGreyLevels; ++level) {
        running += r.histogram[level];
        ASSERT_DOUBLE_EQ(s.cumulative[level], static_cast<double>(running) / grey.total());
    }
    // Exact on purpose: the last level must include all pixels, so code that reads the curve can
    // rely on reaching 1.
    EXPECT_EQ(s.cumulative[255], 1.0);
}

cv::Mat RandomGrey(int rows, int cols, unsigned seed)
{
    cv::Mat grey(rows, cols, CV_8UC1);
    cv::RNG rng(seed);
    rng.fill(grey, cv::RNG::UNIFORM, 0, 256);
    return grey;
}

cv::Mat RandomColour(int rows, int cols, unsigned seed)
{
    cv::Mat colour(rows, cols, CV_8UC3);
    cv::RNG rng(seed);
    rng.fill(colour, cv::RNG::UNIFORM, 0, 256);
    // Soft areas as well as noise, so that filters change some pixels and keep others.
    cv::GaussianBlur(colour, colour, cv::Size(0, 0), 3.0);
    return colour;
}

cv::Mat TwoLevels(int rows, int cols, int dark, int bright)
{
    cv::Mat grey(rows, cols, CV_8UC1, cv::Scalar(dark));
    // The left third is bright: at 12 columns, 12 / 3 = 4 of them. Black then holds two thirds of
    // the pixels, so both the median and the mode are 0.
    grey.colRange(0, cols / 3).setTo(bright);
    return grey;
}

struct PictureCase
{
    const char* name;
    cv::Mat grey;
};

std::vector<PictureCase> GreyCases()
{
    return {
        {"flat", cv::Mat(7, 9, CV_8UC1, cv::Scalar(77))},
        {"flat black", cv::Mat(4, 4, CV_8UC1, cv::Scalar(0))},
        {"two levels, 0 and 255", TwoLevels(5, 12, 0, 255)},
        {"two levels, even count, median between", TwoLevels(2, 2, 10, 20)},
        {"full range", imagingtest::AllLevels()},
        {"1 x 1", cv::Mat(1, 1, CV_8UC1, cv::Scalar(200))},
        {"1 x 1 white", cv::Mat(1, 1, CV_8UC1, cv::Scalar(255))},
        {"one row", RandomGrey(1, 1001, 3)},
        {"one column", RandomGrey(997, 1, 4)},
        {"random, odd size", RandomGrey(333, 517, 5)},
        // Rows far beyond one block and many bands: the bands' tables must add up.
        {"large", RandomGrey(3001, 4003, 6)},
    };
}

TEST(GreyStatisticsTest, GreyPicturesMatchPlainLoopsAndNumpysDefinitions)
{
    for (const PictureCase& c : GreyCases()) {
        const GreySummary s = imaging::SummarizeGrey(c.grey);
        ExpectMatches(s, c.grey, c.name);
        EXPECT_FALSE(s.fromColour);
    }
}

// The grey of a colour picture is the one the grey step of the operations gives.
TEST(GreyStatisticsTest, ColourPicturesAreCountedAsTheGreyStepConvertsThem)
{
    ImageProcessor processor;
    const cv::Mat colour = RandomColour(401, 603, 7);
    const GreySummary s = imaging::SummarizeGrey(colour);
    ExpectMatches(s, processor.ConvertToGray(colour), "BGR");
    EXPECT_TRUE(s.fromColour);

    cv::Mat withAlpha;
    cv::cvtColor(colour, withAlpha, cv::COLOR_BGR2BGRA);
    // The alpha channel must have no influence, so the expected grey comes from the three-channel
    // picture.
    ExpectMatches(imaging::SummarizeGrey(withAlpha), processor.ConvertToGray(colour), "BGRA");
}

TEST(GreyStatisticsTest, ComparisonCountsBothPicturesAsAlone)
{
    const cv::Mat source = RandomColour(301, 457, 8);
    const cv::Mat result = RandomGrey(301, 457, 9);
    const imaging::GreyComparison c = imaging::CompareGreyLevels(source, result);
    ExpectMatches(c.source, imagingtest::GreyOf(source), "source");
    ExpectMatches(c.result, result, "result");
    EXPECT_TRUE(c.transfer.present);
    // A view into a larger picture (rows with gaps between them) is read as what it shows.
    const cv::Mat bigger = RandomColour(500, 700, 10);
    // The rectangle is 457 wide and 301 high, the size of result, so the two can be compared. Its
    // rows are still as far apart as those of the 700-wide parent.
    const cv::Mat view = bigger(cv::Rect(13, 17, 457, 301));
    ExpectMatches(imaging::CompareGreyLevels(view, result).source, imagingtest::GreyOf(view),
                  "view");
}

// A caller may keep the source's grey levels and compare only the new result with them.
TEST(GreyStatisticsTest, KeptGreyLevelsOfTheSourceGiveTheSameComparison)
{
    const cv::Mat source = RandomColour(123, 77, 16);
    const cv::Mat result = RandomColour(123, 77, 17);
    const cv::Mat grey = imaging::GreyLevelsOf(source);
    // An infinity norm of 0 means that the largest difference of any pixel is 0, so the two grey
    // pictures are identical.
    EXPECT_EQ(cv::norm(grey, imagingtest::GreyOf(source), cv::NORM_INF), 0);
    const imaging::GreyComparison whole = imaging::CompareGreyLevels(source, result);
    // The flag records that the kept levels came from a colour picture. The grey picture alone
    // cannot tell, and the summary has to report the same origin as the full call.
    const imaging::GreyComparison kept = imaging::CompareGreyLevels(grey, true, result);
    EXPECT_EQ(kept.source.histogram, whole.source.histogram);
    EXPECT_TRUE(kept.source.fromColour);
    EXPECT_EQ(kept.result.histogram, whole.result.histogram);
    EXPECT_EQ(kept.transfer.lowest, whole.transfer.lowest);
    EXPECT_EQ(kept.transfer.highest, whole.transfer.highest);
    EXPECT_EQ(kept.transfer.mostFrequent, whole.transfer.mostFrequent);
    // This overload takes grey levels that are already converted, so a colour picture in that
    // place is refused and not converted again.
    EXPECT_THROW(imaging::CompareGreyLevels(source, true, result), cv::Exception);
}

TEST(GreyStatisticsTest, MissingOrMismatchedPicturesGiveNoCurve)
{
    const cv::Mat source = RandomColour(40, 50, 11);
    const imaging::GreyComparison none = imaging::CompareGreyLevels(cv::Mat(), cv::Mat());
    EXPECT_FALSE(none.source.present);
    EXPECT_FALSE(none.result.present);
    EXPECT_FALSE(none.transfer.present);

    const imaging::GreyComparison alone = imaging::CompareGreyLevels(source, cv::Mat());
    ExpectMatches(alone.source, imagingtest::GreyOf(source), "source alone");
    EXPECT_FALSE(alone.result.present);
    EXPECT_FALSE(alone.transfer.present);

    // 50 × 40 against 40 × 50 has the same pixel count but other pairs of positions. Each picture
    // can still be counted alone, yet there are no pixel pairs to build a curve from.
    const cv::Mat other = RandomGrey(50, 40, 12);
    const imaging::GreyComparison mismatched = imaging::CompareGreyLevels(source, other);
    ExpectMatches(mismatched.result, other, "result of another size");
    EXPECT_FALSE(mismatched.transfer.present);
    // A missing curve must not pass for a point operation, although it contains no level with two
    // outputs.
    EXPECT_FALSE(mismatched.transfer.IsPointOperation());
}

TEST(GreyStatisticsTest, RefusesPicturesThatAreNotEightBit)
{
    const cv::Mat wide(4, 4, CV_16UC1, cv::Scalar(1000));
    EXPECT_THROW(imaging::SummarizeGrey(wide), cv::Exception);
    EXPECT_THROW(imaging::CompareGreyLevels(wide, wide), cv::Exception);
}

// Each point operation, read back from the pixel pairs, is the formula of its grey level.
struct OperationCase
{
    const char* name;
    std::function<cv::Mat(ImageProcessor&, const cv::Mat&)> run;
    std::function<int(int)> level; // the output the operation gives a grey level; null: unknown
};

int Saturated(double t)
{
    // Clamping first keeps a huge result within what an integer conversion can hold, while values
    // just outside the byte range still saturate: 1.5 × 255 - 30 = 352.5 becomes 256 and then 255,
    // and -30 becomes -1 and then 0. Values between are rounded by saturate_cast.
    return cv::saturate_cast<uchar>(std::clamp(t, -1.0, 256.0));
}

// Equalization has no formula here because its mapping depends on the picture's histogram. Its
// null function makes the test skip that one comparison and still check the rest.
std::vector<OperationCase> PointOperations()
{
    return {
        {"grey", [](ImageProcessor& p, const cv::Mat& m) { return p.ConvertToGray(m); },
         [](int v) { return v; }},
        {"equalize", [](ImageProcessor& p, const cv::Mat& m) { return p.HistogramEqualization(m); },
         nullptr},
        {"linear",
         [](ImageProcessor& p, const cv::Mat& m) { return p.LinearTransform(m, 1.5, -30); },
         [](int v) { return Saturated(1.5 * v - 30); }},
        {"log", [](ImageProcessor& p, const cv::Mat& m) { return p.LogTransform(m, 40); },
         [](int v) { return Saturated(40 * std::log(v + 1.0)); }},
        {"gamma", [](ImageProcessor& p, const cv::Mat& m) { return p.GammaTransform(m, 0.5); },
         [](int v) { return Saturated(255 * std::pow(v / 255.0, 0.5)); }},
        {"fixed threshold",
         [](ImageProcessor& p, const cv::Mat& m) { return p.FixedThreshold(m, 128); },
         [](int v) { return v > 128 ? 255 : 0; }},
    };
}

TEST(GreyStatisticsTest, TransferCurveOfEachPointOperationIsItsMapping)
{
    ImageProcessor processor;
    const cv::Mat source = RandomColour(480, 640, 13);
    // The source's own histogram tells which levels occur, independently of the curve under test.
    const GreySummary alone = imaging::SummarizeGrey(source);
    for (const OperationCase& op : PointOperations()) {
        SCOPED_TRACE(op.name);
        const imaging::TransferCurve t =
            imaging::CompareGreyLevels(source, op.run(processor, source)).transfer;
        ASSERT_TRUE(t.IsPointOperation());
        int previous = -1;
        for (int v = 0; v < kGreyLevels; ++v) {
            // A level is marked as seen exactly when the source has a pixel of it. Other levels
            // have no output to check, so the loop moves on.
            ASSERT_EQ(t.seen[v], alone.histogram[v] > 0) << v;
            if (!t.seen[v])
                continue;
            // When the smallest and the largest output of a level agree, it has a single output,
            // which is then also the most frequent one.
            EXPECT_EQ(t.lowest[v], t.highest[v]) << v;
            EXPECT_EQ(t.mostFrequent[v], t.lowest[v]) << v;
            if (op.level) {
                EXPECT_EQ(t.lowest[v], op.level(v)) << v;
            }
            // Every one of them keeps the order of grey levels.
            EXPECT_GE(t.lowest[v], previous) << v;
            previous = t.lowest[v];
        }
    }
}

TEST(GreyStatisticsTest, EqualizationSendsTheDarkestLevelToBlackAndTheBrightestToWhite)
{
    ImageProcessor processor;
    const cv::Mat source = RandomColour(200, 300, 14);
    const imaging::GreyComparison c =
        imaging::CompareGreyLevels(source, processor.HistogramEqualization(source));
    // The curve is looked up at the darkest level that occurs, not at level 0, which the picture
    // may not contain and for which there would then be no output.
    EXPECT_EQ(c.transfer.lowest[c.source.minimum], 0);
    EXPECT_EQ(c.transfer.lowest[c.source.maximum], 255);
    EXPECT_EQ(c.result.minimum, 0);
    EXPECT_EQ(c.result.maximum, 255);
}

// A neighbourhood filter gives one grey level several outputs, depending on the neighbours.
TEST(GreyStatisticsTest, MeanFilterIsFlaggedAsNoPointOperation)
{
    ImageProcessor processor;
    const cv::Mat source = RandomColour(240, 320, 15);
    const cv::Mat filtered = processor.MeanFilter(source, 5);
    const imaging::GreyComparison c = imaging::CompareGreyLevels(source, filtered);
    ASSERT_TRUE(c.transfer.present);
    EXPECT_FALSE(c.transfer.IsPointOperation());
    EXPECT_TRUE(c.result.fromColour);

    // The curve's spread against the pairs read with a plain loop.
    const cv::Mat s = imagingtest::GreyOf(source), r = imagingtest::GreyOf(filtered);
    // The start values lie outside the byte range, so the first pair replaces both. A level whose
    // highest is still -1 never occurred and is skipped below.
    std::vector<int> lowest(256, 256), highest(256, -1);
    for (int y = 0; y < s.rows; ++y)
        for (int x = 0; x < s.cols; ++x) {
            const int in = s.at<uchar>(y, x), out = r.at<uchar>(y, x);
            lowest[in] = std::min(lowest[in], out);
            highest[in] = std::max(highest[in], out);
        }
    int spread = 0;
    for (int v = 0; v < 256; ++v) {
        if (highest[v] < 0)
            continue;
        EXPECT_EQ(c.transfer.lowest[v], lowest[v]) << v;
        EXPECT_EQ(c.transfer.highest[v], highest[v]) << v;
        // Counts levels, not the width of their spread: outputs from 85 to 97 for one input add 1,
        // just as 85 to 86 would.
        spread += highest[v] > lowest[v];
    }
    EXPECT_EQ(c.transfer.spreadLevels, spread);
    // Makes sure the picture really has levels with several outputs, as two equal counts of 0
    // would prove nothing about the filter.
    EXPECT_GT(spread, 0);
}

} // namespace
