// Sobel gradient strength and Canny edges.
#include "imaging/ImageProcessor.h"
#include "tests/imaging/GreyImages.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

using imagingtest::BgrOf;
using testsupport::SameImage;

namespace {

// Mirror about the edge pixel without repeating it (BORDER_REFLECT_101).
int Reflect101(int i, int n)
{
    // With one pixel the loop below would never end: -1 becomes 1, and 1 becomes 2 × 0 - 1 = -1
    // again.
    if (n == 1)
        return 0;
    // Each pass mirrors at one end. For n = 5, index -1 becomes 1 and index 5 becomes 2 × 4 - 5 =
    // 3. The loop repeats for indexes that leave the other end after a mirror.
    while (i < 0 || i >= n)
        i = i < 0 ? -i : 2 * (n - 1) - i;
    return i;
}

// 0.5·min(|Gx|, 255) + 0.5·min(|Gy|, 255), halves to even, with the 3 × 3 Sobel kernels.
cv::Mat PlainSobelStrength(const cv::Mat& gray)
{
    const int smooth[3] = {1, 2, 1}, diff[3] = {-1, 0, 1};
    cv::Mat result(gray.size(), CV_8UC1);
    for (int y = 0; y < gray.rows; ++y)
        for (int x = 0; x < gray.cols; ++x) {
            int gx = 0, gy = 0;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    const int v = gray.at<uchar>(Reflect101(y + j - 1, gray.rows),
                                                 Reflect101(x + i - 1, gray.cols));
                    // Each 3 × 3 kernel is the product of a smoothing and a difference vector, so
                    // swapping their roles turns the horizontal derivative into the vertical one.
                    gx += smooth[j] * diff[i] * v;
                    gy += diff[j] * smooth[i] * v;
                }
            const double blend =
                0.5 * std::min(std::abs(gx), 255) + 0.5 * std::min(std::abs(gy), 255);
            // nearbyint follows the current rounding mode, by default halves to even: 0.5 gives 0
            // and 1.5 gives 2. Rounding halves up would differ from the expected result at 0.5.
            result.at<uchar>(y, x) = static_cast<uchar>(std::nearbyint(blend));
        }
    return result;
}

// Black left of column `step`, white from it on (or the same for rows).
cv::Mat Step(cv::Size size, int step, bool vertical)
{
    cv::Mat gray = cv::Mat::zeros(size, CV_8UC1);
    if (vertical)
        gray.colRange(step, size.width).setTo(255);
    else
        gray.rowRange(step, size.height).setTo(255);
    return gray;
}

class SobelAgainstPlain : public testing::TestWithParam<std::tuple<cv::Size, unsigned>>
{
};

TEST_P(SobelAgainstPlain, SameStrength)
{
    const auto& [size, seed] = GetParam();
    // Noise gives strong gradients in both directions that reach the limit of 255, while the
    // second picture is converted from colour first. BgrOf lets either pass through the
    // operation's own grey step unchanged.
    for (const cv::Mat& gray :
         {testsupport::RandomImage(size.height, size.width, CV_8UC1, seed),
          imagingtest::GreyOf(testsupport::NaturalImage(size.height, size.width, seed))})
        EXPECT_TRUE(
            SameImage(ImageProcessor().SobelEdge(BgrOf(gray), 3), PlainSobelStrength(gray)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SobelAgainstPlain,
                         testing::Combine(testing::Values(cv::Size(1, 1), cv::Size(2, 1),
                                                          cv::Size(1, 3), cv::Size(3, 2),
                                                          cv::Size(17, 9), cv::Size(64, 65),
                                                          cv::Size(90, 333), cv::Size(31, 1000)),
                                          testing::Values(1u, 2u)));

struct StepCase
{
    cv::Size size;
    // Must lie between 1 and the width or height minus 1, because the tests look at the lines step
    // - 1 and step.
    int step;
    bool vertical;
};

class StepEdge : public testing::TestWithParam<StepCase>
{
};

TEST_P(StepEdge, SobelGives128EitherSideOfTheStep)
{
    const auto& [size, step, vertical] = GetParam();
    // The kernel straddles the step from both of these lines. There one derivative is 4 × 255 =
    // 1020, limited to 255, and the other is 0, so the blend is 127.5 and rounds to 128. Further
    // away the neighbourhood is flat and gives 0.
    cv::Mat expected = cv::Mat::zeros(size, CV_8UC1);
    (vertical ? expected.colRange(step - 1, step + 1) : expected.rowRange(step - 1, step + 1))
        .setTo(128);
    EXPECT_TRUE(
        SameImage(ImageProcessor().SobelEdge(BgrOf(Step(size, step, vertical)), 3), expected));
}

TEST_P(StepEdge, CannyDrawsOneLineOnePixelWide)
{
    const auto& [size, step, vertical] = GetParam();
    const cv::Mat edges =
        ImageProcessor().CannyEdge(BgrOf(Step(size, step, vertical)), 50.0, 150.0);
    // Transposing turns a horizontal step into a vertical one, so the checks below need to handle
    // only columns.
    const cv::Mat lines = vertical ? edges : edges.t();
    // The line runs along the whole step, in one of the two columns beside it.
    const cv::Mat beside = lines.colRange(step - 1, step + 1);
    cv::Mat perRow;
    // Dividing by 255 turns edge pixels into 1, so each row's sum is its number of edge pixels
    // beside the step. It must be exactly 1, and the total count then rules out edge pixels
    // elsewhere.
    cv::reduce(beside / 255, perRow, 1, cv::REDUCE_SUM, CV_32S);
    EXPECT_EQ(cv::countNonZero(perRow != 1), 0);
    EXPECT_EQ(cv::countNonZero(lines), lines.rows);
    // One pixel per row would also allow a line that jumps between the two columns. All of them
    // must be in the same one.
    const bool straight = cv::countNonZero(beside.col(0)) == lines.rows ||
                          cv::countNonZero(beside.col(1)) == lines.rows;
    EXPECT_TRUE(straight);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepEdge,
                         testing::Values(StepCase{{40, 30}, 20, true},
                                         StepCase{{40, 30}, 15, false}, StepCase{{9, 50}, 4, true},
                                         StepCase{{50, 9}, 4, false},
                                         StepCase{{300, 200}, 150, true},
                                         StepCase{{200, 300}, 120, false}));

TEST(Edges, UniformImageHasNoEdges)
{
    for (int v : {0, 128, 255}) {
        const cv::Mat picture = imagingtest::UniformBgr(25, 35, v);
        EXPECT_EQ(cv::countNonZero(ImageProcessor().SobelEdge(picture, 3)), 0) << v;
        EXPECT_EQ(cv::countNonZero(ImageProcessor().CannyEdge(picture, 50.0, 150.0)), 0) << v;
    }
}

TEST(Edges, CannyGivesOnlyBlackAndWhite)
{
    const cv::Mat edges =
        ImageProcessor().CannyEdge(testsupport::NaturalImage(200, 150, 6), 50.0, 150.0);
    const int white = cv::countNonZero(edges == 255);
    // Without this an all-black result would pass, since the last check only requires that black
    // and white pixels together make up the whole picture.
    EXPECT_GT(white, 0);
    EXPECT_EQ(white + cv::countNonZero(edges == 0), static_cast<int>(edges.total()));
}

TEST(Edges, SobelRefusesAnUnknownKernelSize)
{
    const cv::Mat picture = testsupport::NaturalImage(300, 40, 1);
    // Two even sizes, and two odd ones above 31, the largest Sobel kernel OpenCV takes.
    for (int kernelSize : {2, 4, 33, 35})
        EXPECT_THROW(ImageProcessor().SobelEdge(picture, kernelSize), cv::Exception) << kernelSize;
}

} // namespace
