// What every operation promises: the input stays as it was, the result is a new image of the
// input's size, grey except for the smoothing filters, and an empty input is refused.
#include "imaging/ImageProcessor.h"
#include "tests/support/TestSupport.h"

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Operation
{
    std::string name;
    // The image is passed by value, which copies the header but shares the pixels. An operation
    // that wrote into its argument would therefore change the caller's picture, and that is what
    // the test looks for.
    std::function<cv::Mat(ImageProcessor&, cv::Mat)> run;
    // Channels expected in the result for a colour input: 1 for grey, 3 where the colour is kept.
    int channels;
};

void PrintTo(const Operation& op, std::ostream* os)
{
    *os << op.name;
}

const Operation kOperations[] = {
    {"ConvertToGray", [](ImageProcessor& p, cv::Mat m) { return p.ConvertToGray(m); }, 1},
    {"HistogramEqualization",
     [](ImageProcessor& p, cv::Mat m) { return p.HistogramEqualization(m); }, 1},
    {"LinearTransform",
     [](ImageProcessor& p, cv::Mat m) { return p.LinearTransform(m, 1.0, -30.0); }, 1},
    {"LogTransform", [](ImageProcessor& p, cv::Mat m) { return p.LogTransform(m, 40.0); }, 1},
    {"GammaTransform", [](ImageProcessor& p, cv::Mat m) { return p.GammaTransform(m, 0.5); }, 1},
    {"Erosion", [](ImageProcessor& p, cv::Mat m) { return p.Erosion(m, 3); }, 1},
    {"Dilation", [](ImageProcessor& p, cv::Mat m) { return p.Dilation(m, 3); }, 1},
    {"FixedThreshold", [](ImageProcessor& p, cv::Mat m) { return p.FixedThreshold(m, 128); }, 1},
    {"AdaptiveThreshold",
     [](ImageProcessor& p, cv::Mat m) { return p.AdaptiveThreshold(m, 11, 10); }, 1},
    {"RegionGrowing", [](ImageProcessor& p, cv::Mat m) { return p.RegionGrowing(m, 100, 100, 50); },
     1},
    {"SobelEdge", [](ImageProcessor& p, cv::Mat m) { return p.SobelEdge(m, 3); }, 1},
    {"CannyEdge", [](ImageProcessor& p, cv::Mat m) { return p.CannyEdge(m, 50.0, 150.0); }, 1},
    {"MeanFilter", [](ImageProcessor& p, cv::Mat m) { return p.MeanFilter(m, 5); }, 3},
    {"MedianFilter", [](ImageProcessor& p, cv::Mat m) { return p.MedianFilter(m, 7); }, 3},
    {"GaussianFilter", [](ImageProcessor& p, cv::Mat m) { return p.GaussianFilter(m, 5, 2.0); }, 3},
};

// Compares the two byte ranges from the first row to the end of the last, end excluded. They
// overlap when each begins before the other ends: 100 to 200 and 200 to 300 do not. Padding
// between rows counts as part of the range, so two views side by side in one picture count as
// sharing.
bool SharesMemory(const cv::Mat& a, const cv::Mat& b)
{
    const uchar* aEnd = a.data + a.step[0] * a.rows;
    const uchar* bEnd = b.data + b.step[0] * b.rows;
    return a.data < bEnd && b.data < aEnd;
}

class EveryOperation : public testing::TestWithParam<std::tuple<Operation, cv::Size>>
{
};

TEST_P(EveryOperation, LeavesTheInputAndReturnsItsOwnImageOfTheSameSize)
{
    const auto& [op, size] = GetParam();
    const cv::Mat source = testsupport::NaturalImage(size.height, size.width, 7);
    // A deep copy, taken before the call, because source itself shares its pixels with the image
    // handed to the operation and could not show a change.
    const cv::Mat original = source.clone();
    cv::Mat copyForCall = source;
    ImageProcessor processor;

    const cv::Mat result = op.run(processor, copyForCall);

    EXPECT_TRUE(testsupport::SameImage(source, original));
    EXPECT_EQ(copyForCall.data, source.data);
    EXPECT_EQ(result.size(), size);
    EXPECT_EQ(result.type(), CV_8UC(op.channels));
    // Returning the input, or a view into it, would pass the size check, and for the smoothing
    // filters the type check too. A caller who then drew on the result would alter the source.
    EXPECT_FALSE(SharesMemory(result, source));
}

// 15 operations at 5 sizes make 75 cases. The small sizes are narrower than the filter windows, so
// border handling covers the whole picture there.
INSTANTIATE_TEST_SUITE_P(Sizes, EveryOperation,
                         testing::Combine(testing::ValuesIn(kOperations),
                                          testing::Values(cv::Size(1, 1), cv::Size(5, 2),
                                                          cv::Size(2, 9), cv::Size(130, 120),
                                                          cv::Size(333, 257))),
                         [](const auto& info) {
                             const cv::Size size = std::get<1>(info.param);
                             return std::get<0>(info.param).name + "_" +
                                    std::to_string(size.width) + "x" + std::to_string(size.height);
                         });

class AnyOperation : public testing::TestWithParam<Operation>
{
};

// Kept apart from the sized suite because an empty picture has no size to vary; each operation
// needs one run.
TEST_P(AnyOperation, RefusesAnEmptyImage)
{
    ImageProcessor processor;
    EXPECT_THROW(GetParam().run(processor, cv::Mat()), cv::Exception);
}

INSTANTIATE_TEST_SUITE_P(All, AnyOperation, testing::ValuesIn(kOperations),
                         [](const auto& info) { return info.param.name; });

TEST(ShowHistogram, RefusesAnEmptyImageBeforeAnyWindow)
{
    EXPECT_THROW(ImageProcessor().ShowHistogram(cv::Mat()), cv::Exception);
}

TEST(CloseHistogram, HarmlessWhenNoWindowWasEverShown)
{
    ImageProcessor processor;
    EXPECT_NO_THROW(processor.CloseHistogram());
    // The second call checks that closing can be repeated, so a caller need not remember whether
    // it has closed already.
    EXPECT_NO_THROW(processor.CloseHistogram());
}

} // namespace
