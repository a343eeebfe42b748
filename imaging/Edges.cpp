// Sobel gradient strength and Canny edges of the grey image.
#include "imaging/BandParallel.h"
#include "imaging/ImageProcessor.h"

#include <opencv2/imgproc.hpp>

namespace imaging {
namespace {

constexpr int kMinBandRows = 32;

void SobelStrength(const cv::Mat& grayImage, cv::Mat& gradientImage, int kernelSize)
{
    cv::Mat gradientX, gradientY, absGradientX, absGradientY;
    cv::Sobel(grayImage, gradientX, CV_16S, 1, 0, kernelSize, 1.0, 0.0, cv::BORDER_DEFAULT);
    cv::Sobel(grayImage, gradientY, CV_16S, 0, 1, kernelSize, 1.0, 0.0, cv::BORDER_DEFAULT);
    cv::convertScaleAbs(gradientX, absGradientX, 1.0, 0.0);
    cv::convertScaleAbs(gradientY, absGradientY, 1.0, 0.0);
    cv::addWeighted(absGradientX, 0.5, absGradientY, 0.5, 0.0, gradientImage, -1);
}

} // namespace
} // namespace imaging

cv::Mat ImageProcessor::SobelEdge(cv::Mat image, int kernelSize)
{
    cv::Mat grayImage;
    cv::cvtColor(image, grayImage, cv::COLOR_BGR2GRAY, 0);

    // The Sobel steps run on one core; in bands they also keep their intermediates in cache.
    // cv::Sobel reads across a band's edge into the neighbouring rows, so bands need no halo.
    cv::Mat gradientImage(grayImage.size(), CV_8UC1);
    imaging::FilterInBands(grayImage, gradientImage,
                           imaging::BandCount(grayImage.rows, imaging::kMinBandRows),
                           [kernelSize](const cv::Mat& srcBand, cv::Mat& dstBand) {
                               imaging::SobelStrength(srcBand, dstBand, kernelSize);
                           });
    return gradientImage;
}

cv::Mat ImageProcessor::CannyEdge(cv::Mat image, double threshold1, double threshold2,
                                  int apertureSize)
{
    cv::Mat grayImage, edgeImage;
    cv::cvtColor(image, grayImage, cv::COLOR_BGR2GRAY, 0);
    cv::Canny(grayImage, edgeImage, threshold1, threshold2, apertureSize, false);
    return edgeImage;
}
