// Fixed and adaptive thresholds of the grey image.
#include "imaging/BandParallel.h"
#include "imaging/ImageProcessor.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

cv::Mat ImageProcessor::FixedThreshold(cv::Mat image, int t)
{
    cv::Mat grayImage;
    cv::cvtColor(image, grayImage, cv::COLOR_BGR2GRAY, 0);
    // Into a fresh image: OpenCV 4.6's threshold is slower in place.
    cv::Mat segmentedImage;
    cv::threshold(grayImage, segmentedImage, static_cast<double>(t), 255.0, cv::THRESH_BINARY);
    return segmentedImage;
}

cv::Mat ImageProcessor::AdaptiveThreshold(cv::Mat image, int blockSize, int offset)
{
    cv::Mat grayImage;
    cv::cvtColor(image, grayImage, cv::COLOR_BGR2GRAY, 0);

    // cv::adaptiveThreshold runs on one core and isolates its input from the rest of the
    // image, so bands carry half a block of extra rows each side.
    const int halo = std::max(0, blockSize / 2);
    cv::Mat segmentedAdaptive(grayImage.size(), CV_8UC1);
    imaging::FilterInBandsWithHalo(
        grayImage, segmentedAdaptive, halo,
        imaging::BandCount(grayImage.rows, imaging::MinBandRowsWithHalo(halo, 32)),
        [blockSize, offset](const cv::Mat& srcBand, cv::Mat& dstBand) {
            cv::adaptiveThreshold(srcBand, dstBand, 255.0, cv::ADAPTIVE_THRESH_GAUSSIAN_C,
                                  cv::THRESH_BINARY, blockSize, static_cast<double>(offset));
        });
    return segmentedAdaptive;
}
