// Rendering zoomed views, judged against plain per-pixel loops over the whole picture: the
// exact area average below 1 : 1, bilinear interpolation up to 8 px per pixel, the pixel
// under each screen pixel's centre from there on.
#include "panes/ZoomRender.h"
#include "panes/ZoomedPicture.h"

#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace {

using panes::kCrispScale;
using panes::PaneView;
using panes::PicturePyramid;
using panes::RenderZoomed;
using panes::ViewPoint;

// Slow waves over the whole picture, different per channel: smooth enough that the
// approximations of the area and linear paths stay small.
cv::Mat Waves(int rows, int cols, int channels)
{
    cv::Mat image(rows, cols, CV_8UC(channels));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            for (int c = 0; c < channels; ++c)
                image.ptr(y)[x * channels + c] = cv::saturate_cast<uchar>(
                    128 + 60 * std::sin(6.0 * x / cols + c) + 60 * std::cos(5.0 * y / rows - c));
    return image;
}

// The exact mean of the picture over the footprint of target pixel (x, y).
double AreaMean(const cv::Mat& picture, const PaneView& view, double scale, int x, int y, int c)
{
    const double x0 = view.OriginX() + x / scale, x1 = view.OriginX() + (x + 1) / scale;
    const double y0 = view.OriginY() + y / scale, y1 = view.OriginY() + (y + 1) / scale;
    double sum = 0, weight = 0;
    const int firstRow = std::max(0, int(std::floor(y0))),
              firstColumn = std::max(0, int(std::floor(x0)));
    for (int j = firstRow; j < std::min<double>(std::ceil(y1), picture.rows); ++j)
        for (int i = firstColumn; i < std::min<double>(std::ceil(x1), picture.cols); ++i) {
            const double w = (std::min(x1, i + 1.0) - std::max(x0, double(i))) *
                             (std::min(y1, j + 1.0) - std::max(y0, double(j)));
            sum += w * picture.ptr(j)[i * picture.channels() + c];
            weight += w;
        }
    return weight > 0 ? sum / weight : -1;
}

double Bilinear(const cv::Mat& picture, double u, double v, int c)
{
    u = std::clamp(u, 0.0, picture.cols - 1.0);
    v = std::clamp(v, 0.0, picture.rows - 1.0);
    const int i = std::min(int(u), picture.cols - 1), j = std::min(int(v), picture.rows - 1);
    const int i1 = std::min(i + 1, picture.cols - 1), j1 = std::min(j + 1, picture.rows - 1);
    const double fu = u - i, fv = v - j;
    auto at = [&](int a, int b) { return double(picture.ptr(b)[a * picture.channels() + c]); };
    return (1 - fv) * ((1 - fu) * at(i, j) + fu * at(i1, j)) +
           fv * ((1 - fu) * at(i, j1) + fu * at(i1, j1));
}

// The range a target pixel may hold: the oracle's value, widened below 1 : 1 to the values of
// its neighbours (beyond the target's edges too), since the reduced region is placed to the
// nearest screen pixel.
void Expected(const cv::Mat& picture, const PaneView& view, double scale, int x, int y, int c,
              double& low, double& high)
{
    const double u = view.OriginX() + (x + 0.5) / scale, v = view.OriginY() + (y + 0.5) / scale;
    if (scale >= kCrispScale) {
        low = high = picture.ptr(std::min(
            int(v), picture.rows - 1))[std::min(int(u), picture.cols - 1) * picture.channels() + c];
        return;
    }
    if (scale >= 1) {
        const double value = Bilinear(picture, u - 0.5, v - 0.5, c);
        low = value - 2;
        high = value + 2;
        return;
    }
    low = 255;
    high = 0;
    for (int j = y - 1; j <= y + 1; ++j)
        for (int i = x - 1; i <= x + 1; ++i) {
            const double value = AreaMean(picture, view, scale, i, j, c);
            if (value < 0)
                continue; // no picture there
            low = std::min(low, value - 1);
            high = std::max(high, value + 1);
        }
}

struct Case
{
    int rows, cols, channels;
    int paneWidth, paneHeight;
    bool random; // random pixels: only the crisp path is compared
};

std::string Describe(const Case& c, const PaneView& view)
{
    std::ostringstream out;
    out << c.cols << "x" << c.rows << "x" << c.channels << " in " << c.paneWidth << "x"
        << c.paneHeight << " at scale " << view.ScaleX() << " origin " << view.OriginX() << ","
        << view.OriginY();
    return out.str();
}

// The worst distance of the rendering from the oracle's range over every target pixel. As the
// pane does, only the part of the pane that shows picture is rendered.
void ExpectMatches(const cv::Mat& picture, PicturePyramid& pyramid, const PaneView& view,
                   const Case& c)
{
    const double scale = view.ScaleX();
    const QRect part = panes::PictureDeviceRect(view, 1.0);
    cv::Mat target(part.height(), part.width(), picture.type(), cv::Scalar::all(7));
    if (part == QRect(0, 0, c.paneWidth, c.paneHeight))
        RenderZoomed(pyramid, view, 1.0, target);
    else
        RenderZoomed(
            pyramid,
            {scale, view.OriginX() + part.left() / scale, view.OriginY() + part.top() / scale},
            target);
    if (c.random && scale < kCrispScale)
        return;
    double worst = 0;
    for (int y = 0; y < target.rows; ++y)
        for (int x = 0; x < target.cols; ++x)
            for (int ch = 0; ch < c.channels; ++ch) {
                double low = 0, high = 0;
                Expected(picture, view, scale, x + part.left(), y + part.top(), ch, low, high);
                const double got = target.ptr(y)[x * c.channels + ch];
                worst = std::max({worst, low - got, got - high});
            }
    EXPECT_LE(worst, 0.5) << Describe(c, view);
}

TEST(ZoomRender, EveryStepAndPanMatchesThePlainLoop)
{
    const Case cases[] = {
        {601, 997, 3, 120, 90, false}, // reduced a few times, colour
        {601, 997, 1, 90, 120, false}, // grey, upright pane
        {601, 997, 3, 30, 20, false},  // from the coarser copies
        {300, 200, 3, 61, 37, true},   // random pixels, odd sizes
        {1, 1, 3, 40, 30, true},       // one pixel
        {1, 257, 1, 40, 30, true},     // one row
        {5, 7, 3, 40, 30, false},      // smaller than the pane
    };
    for (const Case& c : cases) {
        const cv::Mat picture =
            c.random ? testsupport::RandomImage(c.rows, c.cols, CV_8UC(c.channels), 5)
                     : Waves(c.rows, c.cols, c.channels);
        PicturePyramid pyramid;
        pyramid.Reset(picture);
        PaneView view;
        view.SetPictureSize(c.cols, c.rows);
        view.SetPaneSize(c.paneWidth, c.paneHeight);
        const ViewPoint at{c.paneWidth * 0.3, c.paneHeight * 0.7};
        while (view.ZoomIn(at)) {
            ExpectMatches(picture, pyramid, view, c);
            view.PanBy(-c.paneWidth / 3.0, c.paneHeight / 5.0);
            ExpectMatches(picture, pyramid, view, c);
            view.PanBy(-1e9, -1e9); // the far corner
            ExpectMatches(picture, pyramid, view, c);
            view.PanBy(c.paneWidth / 3.0, c.paneHeight / 5.0);
        }
    }
}

TEST(ZoomRender, OnePixelStripesBelowOneToOneAverageToGrey)
{
    cv::Mat stripes(64, 1024, CV_8UC1);
    for (int x = 0; x < stripes.cols; ++x)
        stripes.col(x).setTo(x % 2 ? 255 : 0);
    PicturePyramid pyramid;
    pyramid.Reset(stripes);
    PaneView view;
    view.SetPictureSize(stripes.cols, stripes.rows);
    view.SetPaneSize(100, 40);
    while (view.ZoomIn({50, 20}) && view.ScaleX() < 1) {
        cv::Mat target(40, 100, CV_8UC1);
        RenderZoomed(pyramid, view, 1.0, target);
        double low, high;
        cv::minMaxLoc(target, &low, &high);
        // A footprint of 1/s stripes leaves at most one stripe's share unbalanced.
        EXPECT_GE(low, 127.5 - 127.5 * view.ScaleX() - 2) << "scale " << view.ScaleX();
        EXPECT_LE(high, 127.5 + 127.5 * view.ScaleX() + 2) << "scale " << view.ScaleX();
    }
}

TEST(ZoomRender, TransparentPixelsLendNoColour)
{
    // Transparent red and opaque blue columns, reduced: premultiplied blue at half alpha.
    cv::Mat picture(64, 256, CV_8UC4);
    for (int x = 0; x < picture.cols; ++x)
        picture.col(x).setTo(x % 2 ? cv::Scalar(0, 0, 255, 255) : cv::Scalar(255, 0, 0, 0));
    PicturePyramid pyramid;
    pyramid.Reset(picture);
    PaneView view;
    view.SetPictureSize(picture.cols, picture.rows);
    view.SetPaneSize(40, 10);
    ASSERT_TRUE(view.ZoomIn({20, 5}));
    ASSERT_LT(view.ScaleX(), 0.5) << "from a reduced copy";
    cv::Mat target(10, 40, CV_8UC4);
    RenderZoomed(pyramid, view, 1.0, target);
    const cv::Vec4b pixel = target.at<cv::Vec4b>(5, 20);
    EXPECT_LE(pixel[0], 2) << "red";
    EXPECT_NEAR(pixel[2], 128, 2) << "blue";
    EXPECT_NEAR(pixel[3], 128, 2) << "alpha";
}

TEST(ZoomRender, PyramidLevelsAverageBlocksAndTakeATwelfth)
{
    const cv::Mat picture = testsupport::RandomImage(203, 333, CV_8UC3, 9);
    PicturePyramid pyramid;
    pyramid.Reset(picture);
    for (int index : {1, 2}) {
        const cv::Mat& level = pyramid.Level(index);
        const int n = PicturePyramid::Factor(index);
        ASSERT_EQ(n, index == 1 ? 4 : 8);
        ASSERT_EQ(level.size(), cv::Size(333 / n, 203 / n)) << "partial blocks left out";
        for (int y = 0; y < level.rows; y += 7)
            for (int x = 0; x < level.cols; x += 5) {
                double sum = 0;
                for (int j = 0; j < n; ++j)
                    for (int i = 0; i < n; ++i)
                        sum += picture.at<cv::Vec3b>(n * y + j, n * x + i)[1];
                EXPECT_NEAR(level.at<cv::Vec3b>(y, x)[1], sum / (n * n), 1.0)
                    << index << ": " << x << "," << y;
            }
    }
    pyramid.Level(100);
    EXPECT_EQ(pyramid.Level(100).rows, 1) << "the coarsest level";
    EXPECT_LE(pyramid.ReducedBytes(), picture.total() * picture.elemSize() / 12);
}

TEST(ZoomRender, DevicePixelRatioRendersFinerTargets)
{
    const cv::Mat picture = testsupport::RandomImage(50, 40, CV_8UC1, 3);
    PicturePyramid pyramid;
    pyramid.Reset(picture);
    PaneView view;
    view.SetPictureSize(40, 50);
    view.SetPaneSize(40, 40);
    for (int i = 0; i < 12; ++i)
        view.ZoomIn({10, 10});
    ASSERT_GE(view.ScaleX(), kCrispScale);
    cv::Mat target(80, 80, CV_8UC1);
    RenderZoomed(pyramid, view, 2.0, target);
    int x = 0, y = 0;
    for (int py = 0; py < 80; py += 9)
        for (int px = 0; px < 80; px += 11) {
            ASSERT_TRUE(view.PixelAt({(px + 0.5) / 2, (py + 0.5) / 2}, x, y));
            EXPECT_EQ(target.at<uchar>(py, px), picture.at<uchar>(y, x)) << px << "," << py;
        }
}

// No thread to be had for the copies (the process's limit reached): the pyramid makes them when
// a view first needs them, the same copies.
TEST(ZoomRender, APyramidWithoutAThreadMakesItsCopiesWhenAsked)
{
    const cv::Mat picture = testsupport::RandomImage(260, 300, CV_8UC4, 5);
    PicturePyramid inBackground;
    inBackground.Reset(picture);
    inBackground.PrepareInBackground();
    PicturePyramid without;
    without.Reset(picture);
    without.PrepareInBackground(nullptr, [](std::function<void()>) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    EXPECT_FALSE(without.IsPreparing());
    EXPECT_EQ(without.LevelCount(), 1) << "nothing made yet";
    for (int index : {1, 2, 3})
        EXPECT_TRUE(testsupport::SameImage(without.Level(index), inBackground.Level(index)))
            << index;
}

} // namespace
