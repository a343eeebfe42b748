// Scaling pictures for the panes, against a plain separable filter computed in doubles: area
// averages along an axis that shrinks, linear interpolation along one that grows.
#include "panes/PaneScaling.h"

#include "tests/support/TestSupport.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

namespace {

using Weights = std::vector<std::vector<double>>; // [target][source]

// How much of each source pixel falls on each target pixel, along one axis.
Weights AxisWeights(int source, int target)
{
    // Each row of weights sums to 1, so a flat area keeps its value. For 3 source pixels onto 2
    // targets the scale is 1.5: target 0 covers 0 to 1.5 and gets 2/3, 1/3, 0, and target 1 gets
    // 0, 1/3, 2/3.
    Weights w(target, std::vector<double>(source, 0.0));
    const double scale = static_cast<double>(source) / target;
    for (int t = 0; t < target; ++t) {
        // Equal sizes take this branch too: the scale is 1 and each target pixel gets exactly its
        // own source pixel.
        if (target <= source) {
            const double from = t * scale, to = (t + 1) * scale;
            for (int s = 0; s < source; ++s)
                w[t][s] =
                    std::max(0.0, std::min<double>(to, s + 1) - std::max<double>(from, s)) / scale;
        } else {
            // Pixel centres are mapped onto each other, and the clamp repeats the border pixel
            // outside the outermost centres. For 3 pixels onto 10, target 0 lands at -0.35 and
            // becomes 0, while target 4 lands at 0.85 and takes 0.15 of pixel 0 and 0.85 of pixel
            // 1.
            const double x = std::clamp((t + 0.5) * scale - 0.5, 0.0, source - 1.0);
            const int left = static_cast<int>(x);
            const int right = std::min(left + 1, source - 1);
            // At the far border left and right are the same pixel and x - left is 0. Adding keeps
            // the weight of 1 there, where plain assignment would overwrite it with 0.
            w[t][left] += 1 - (x - left);
            w[t][right] += x - left;
        }
    }
    return w;
}

// The expected picture: channels as doubles, premultiplied by alpha where there is one.
cv::Mat Reference(const cv::Mat& source, cv::Size target)
{
    cv::Mat in;
    source.convertTo(in, CV_64F);
    if (source.channels() == 4)
        for (auto it = in.begin<cv::Vec4d>(); it != in.end<cv::Vec4d>(); ++it)
            for (int c = 0; c < 3; ++c)
                (*it)[c] *= (*it)[3] / 255.0;
    // The filter is separable, so one table per axis is enough; a source pixel's share of a target
    // pixel is the product of its row weight and its column weight.
    const Weights wx = AxisWeights(source.cols, target.width);
    const Weights wy = AxisWeights(source.rows, target.height);
    const int channels = source.channels();
    cv::Mat out(target, CV_64FC(channels), cv::Scalar::all(0));
    for (int ty = 0; ty < target.height; ++ty)
        for (int tx = 0; tx < target.width; ++tx)
            for (int sy = 0; sy < source.rows; ++sy) {
                if (wy[ty][sy] == 0)
                    continue;
                for (int sx = 0; sx < source.cols; ++sx) {
                    const double w = wy[ty][sy] * wx[tx][sx];
                    // A zero weight ends this loop before its first channel, so source pixels
                    // outside the target's footprint cost next to nothing.
                    for (int c = 0; w != 0 && c < channels; ++c)
                        out.ptr<double>(ty)[tx * channels + c] +=
                            w * in.ptr<double>(sy)[sx * channels + c];
                }
            }
    return out;
}

// The bytes are taken over in their order without swapping channels, so byte c of a pixel in the
// image can be compared with channel c of the matrix.
QImage ImageOf(const cv::Mat& pixels)
{
    const QImage::Format format = pixels.channels() == 1   ? QImage::Format_Grayscale8
                                  : pixels.channels() == 3 ? QImage::Format_BGR888
                                                           : QImage::Format_RGBA8888;
    QImage image(pixels.cols, pixels.rows, format);
    // Rows are copied one at a time because QImage pads its scan lines to a multiple of four
    // bytes: a grey row of 97 pixels occupies 100.
    for (int y = 0; y < pixels.rows; ++y)
        std::copy_n(pixels.ptr(y), pixels.cols * pixels.channels(), image.scanLine(y));
    return image;
}

// The worst difference between the scaled image's bytes and the reference.
double WorstDifference(const QImage& scaled, const cv::Mat& reference)
{
    // The reference sets the bounds of the loops, so the image must be at least as large and have
    // one byte per channel; the test asserts the size before calling this.
    double worst = 0;
    const int channels = reference.channels();
    for (int y = 0; y < reference.rows; ++y)
        for (int x = 0; x < reference.cols * channels; ++x)
            worst =
                std::max(worst, std::abs(scaled.constScanLine(y)[x] - reference.ptr<double>(y)[x]));
    return worst;
}

struct ScaleCase
{
    // Becomes part of the test's name, so it may hold letters and digits but no spaces or
    // punctuation, and must differ between cases.
    const char* name;
    cv::Size source;
    cv::Rect region; // empty: the whole picture
    cv::Size target;
};

// Lets a failing test print the case by its name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ScaleCase& c)
{
    return out << c.name;
}

class Scaling : public testing::TestWithParam<std::tuple<ScaleCase, int>>
{
};

TEST_P(Scaling, MatchesTheSeparableFilter)
{
    const auto& [c, channels] = GetParam();
    const cv::Mat source =
        testsupport::RandomImage(c.source.height, c.source.width, CV_8UC(channels), 17);
    const cv::Rect region = c.region.empty() ? cv::Rect(cv::Point(), c.source) : c.region;
    const QImage image = ImageOf(source);
    // A deep copy: a plain assignment would share the pixels with the image, and a write that
    // bypassed Qt's detaching would then change both alike and go unnoticed.
    const QImage before = image.copy();

    const QImage scaled =
        panes::ScaleRegion(image, QRect(region.x, region.y, region.width, region.height),
                           QSize(c.target.width, c.target.height));
    ASSERT_EQ(scaled.size(), QSize(c.target.width, c.target.height));
    // Pictures with alpha come back premultiplied, which is the form the reference computes; the
    // other two keep their format.
    EXPECT_EQ(scaled.format(), channels == 1   ? QImage::Format_Grayscale8
                               : channels == 3 ? QImage::Format_BGR888
                                               : QImage::Format_RGBA8888_Premultiplied);
    // Two passes where one axis shrinks and the other grows, each rounding to bytes.
    EXPECT_LE(WorstDifference(scaled, Reference(source(region), c.target)), 2.0);
    EXPECT_EQ(image, before) << "the source must not change";
}

// Ten size cases times three channel counts give 30 tests, with names ending in, for example,
// Region_3 or Enlarged_4.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Scaling,
    testing::Combine(testing::Values(ScaleCase{"ByWholeFactors", {40, 30}, {}, {10, 6}},
                                     ScaleCase{"ByOddFactors", {97, 61}, {}, {13, 7}},
                                     ScaleCase{"ToOnePixel", {23, 9}, {}, {1, 1}},
                                     ScaleCase{"OneRowToFewer", {50, 1}, {}, {7, 1}},
                                     ScaleCase{"SameSize", {11, 5}, {}, {11, 5}},
                                     ScaleCase{"Enlarged", {3, 4}, {}, {10, 9}},
                                     ScaleCase{"NarrowerAndTaller", {60, 5}, {}, {9, 20}},
                                     ScaleCase{"WiderAndShorter", {4, 70}, {}, {15, 8}},
                                     ScaleCase{"Region", {50, 40}, {7, 9, 31, 17}, {8, 5}},
                                     ScaleCase{"RegionEnlarged", {50, 40}, {45, 1, 4, 3}, {9, 7}}),
                     testing::Values(1, 3, 4)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" +
               std::to_string(std::get<1>(info.param));
    });

// Averaged straight, a transparent red pixel would tint its opaque blue neighbour purple.
TEST(ScalingAlpha, TransparentPixelsLendNoColour)
{
    const cv::Mat rgba =
        (cv::Mat_<cv::Vec4b>(1, 2) << cv::Vec4b(255, 0, 0, 0), cv::Vec4b(0, 0, 255, 255));
    const QImage scaled = panes::ScaleToSize(ImageOf(rgba), QSize(1, 1));
    ASSERT_FALSE(scaled.isNull());
    const uchar* bytes = scaled.constScanLine(0); // premultiplied: opaque blue at half cover
    // Premultiplied, the pixels are (0, 0, 0, 0) and (0, 0, 255, 255), whose average is (0, 0,
    // 127.5, 127.5). Red therefore stays at 0, and blue equals alpha up to rounding.
    EXPECT_LE(bytes[0], 1);
    EXPECT_NEAR(bytes[3], 128, 1);
    EXPECT_NEAR(bytes[2], bytes[3], 1);
}

TEST(ScalingEdges, EmptyRegionsAndTargetsGiveNothing)
{
    const QImage image = ImageOf(testsupport::RandomImage(8, 8, CV_8UC3, 1));
    EXPECT_TRUE(panes::ScaleToSize(image, QSize(0, 5)).isNull());
    // The region starts at column 9 of a picture 8 wide, so nothing is left of it after clipping.
    EXPECT_TRUE(panes::ScaleRegion(image, QRect(9, 0, 3, 3), QSize(4, 4)).isNull());
    EXPECT_TRUE(panes::ScaleToSize(QImage(), QSize(4, 4)).isNull());
    // A region reaching outside is clipped to the picture.
    const QImage clipped = panes::ScaleRegion(image, QRect(4, 4, 10, 10), QSize(4, 4));
    EXPECT_EQ(clipped, panes::ScaleRegion(image, QRect(4, 4, 4, 4), QSize(4, 4)));
    // Other formats are made compact first.
    const QImage rgb32 = image.convertToFormat(QImage::Format_RGB32);
    // QImage's comparison covers the format as well as the pixels, so both calls must also return
    // the same kind of image.
    EXPECT_EQ(panes::ScaleToSize(rgb32, QSize(3, 3)), panes::ScaleToSize(image, QSize(3, 3)));
}

} // namespace
