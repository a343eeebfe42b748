// Erosion and dilation with a full square element of side 2n + 1.
#include "imaging/BandParallel.h"
#include "imaging/ImageProcessor.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

namespace imaging {
namespace {

using MorphCall = void (*)(cv::InputArray, cv::OutputArray, cv::InputArray, cv::Point, int, int,
                           const cv::Scalar&);

// Up to this side the element is one square; beyond it the work is split in two thin passes
// so that the element does not take (2n + 1)² bytes.
constexpr int kLargestSquareSide = 101;
constexpr int kMinBandRows = 64;
// A pass along rows reads no row but its own, so thin bands cost nothing more; many of them
// let a cancel be seen within a fraction of a second even with the widest element.
constexpr int kMinRowPassBandRows = 8;
constexpr int kRowPassBandsPerThread = 16;
constexpr int kMinStripCols = 64;

cv::Mat RectElement(int width, int height)
{
    return cv::getStructuringElement(cv::MORPH_RECT, cv::Size(width, height),
                                     cv::Point(width / 2, height / 2));
}

// Pixels outside the image never take part: the default border value is neutral for both
// minimum and maximum.
imaging::BandFilter MorphWith(MorphCall morph, const cv::Mat& element)
{
    return [morph, element](const cv::Mat& srcBand, cv::Mat& dstBand) {
        morph(srcBand, dstBand, element, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
              cv::morphologyDefaultBorderValue());
    };
}

cv::Mat MorphInBands(MorphCall morph, const cv::Mat& src, const cv::Mat& element, int count)
{
    cv::Mat dst(src.size(), src.type());
    imaging::FilterInBands(src, dst, count, MorphWith(morph, element));
    return dst;
}

// OpenCV keeps a window of the element's height in rows for each call: in strips of columns
// that is one window across the image's width, where bands of rows would each hold one.
cv::Mat MorphInStrips(MorphCall morph, const cv::Mat& src, const cv::Mat& element)
{
    cv::Mat dst(src.size(), src.type());
    imaging::FilterInStrips(src, dst, imaging::StripCount(src.cols, kMinStripCols),
                            MorphWith(morph, element));
    return dst;
}

cv::Mat GreyMorphology(MorphCall morph, const cv::Mat& image, int n)
{
    CV_CheckGE(n, 0, "the element's half-width must not be negative");
    cv::Mat grayImage;
    cv::cvtColor(image, grayImage, cv::COLOR_BGR2GRAY, 0);

    // From any pixel, a half-width of the image's larger side reaches past every edge, so
    // any wider window covers the same pixels.
    const int reach = std::min(n, std::max(grayImage.rows, grayImage.cols));
    const int side = 2 * reach + 1;
    if (side <= kLargestSquareSide)
        return MorphInBands(morph, grayImage, RectElement(side, side),
                            imaging::BandCount(grayImage.rows, kMinBandRows));

    // The minimum (maximum) over a rectangle is that over its rows of the minima (maxima)
    // along each row: exact, with elements of a few bytes.
    const int width = 2 * std::min(reach, grayImage.cols) + 1;
    const int height = 2 * std::min(reach, grayImage.rows) + 1;
    const cv::Mat alongRows = MorphInBands(
        morph, grayImage, RectElement(width, 1),
        imaging::BandCount(grayImage.rows, kMinRowPassBandRows, kRowPassBandsPerThread));
    grayImage.release();
    return MorphInStrips(morph, alongRows, RectElement(1, height));
}

} // namespace
} // namespace imaging

cv::Mat ImageProcessor::Erosion(cv::Mat image, int n)
{
    return imaging::GreyMorphology(cv::erode, image, n);
}

cv::Mat ImageProcessor::Dilation(cv::Mat image, int n)
{
    return imaging::GreyMorphology(cv::dilate, image, n);
}
