// The picture of the grey histogram that ShowHistogram puts in its window.
#pragma once

#include <opencv2/core.hpp>

namespace imaging {

constexpr int kHistogramCanvasWidth = 512;
constexpr int kHistogramCanvasHeight = 300;

// A black 512 × 300 BGR canvas with the 256-bin histogram of an 8-bit grey image as a blue
// polyline: bins scaled so the smallest count lies on y = 300 and the largest on y = 0.
cv::Mat DrawHistogramCanvas(const cv::Mat& grayImage);

} // namespace imaging
