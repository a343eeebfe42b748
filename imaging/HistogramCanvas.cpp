/*
 * Counts the grey levels into 256 bins, stretches the counts to the canvas height and joins
 * neighbouring bins with line segments.
 */
#include "imaging/HistogramCanvas.h"

#include <opencv2/imgproc.hpp>

namespace imaging {

cv::Mat DrawHistogramCanvas(const cv::Mat& grayImage)
{
    const int histsize = 256;
    // The upper bound is exclusive, so it must be 256 for level 255 to be counted.
    const float ranges[] = {0.0f, 256.0f};
    const float* histRanges[] = {ranges};
    cv::Mat hist;
    cv::calcHist(&grayImage, 1, nullptr, cv::Mat(), hist, 1, &histsize, histRanges, true, false);

    const int binWidth = kHistogramCanvasWidth / histsize;
    cv::Mat histImage(kHistogramCanvasHeight, kHistogramCanvasWidth, CV_8UC3, cv::Scalar(0, 0, 0));
    cv::normalize(hist, hist, 0.0, static_cast<double>(kHistogramCanvasHeight), cv::NORM_MINMAX, -1,
                  cv::Mat());
    const auto pointOf = [&hist, binWidth](int i) {
        // Image rows grow downwards, hence the subtraction: bin 10 scaled to 75 lands at (20,
        // 225).
        return cv::Point(i * binWidth, kHistogramCanvasHeight - cvRound(hist.at<float>(i)));
    };
    for (int i = 1; i < histsize; ++i)
        cv::line(histImage, pointOf(i - 1), pointOf(i), cv::Scalar(255, 0, 0), 2, cv::LINE_8, 0);
    return histImage;
}

} // namespace imaging
