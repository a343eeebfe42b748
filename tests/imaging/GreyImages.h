// Small builders of test pictures for the image operations.
#pragma once

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace imagingtest {

// A colour picture whose three channels all equal the given grey picture, so that its grey
// conversion gives that picture back exactly.
inline cv::Mat BgrOf(const cv::Mat& gray)
{
    cv::Mat bgr;
    cv::cvtColor(gray, bgr, cv::COLOR_GRAY2BGR);
    return bgr;
}

inline cv::Mat UniformBgr(int rows, int cols, int v)
{
    return cv::Mat(rows, cols, CV_8UC3, cv::Scalar(v, v, v));
}

// A 16 × 16 grey picture holding every level 0..255 once, in row order.
inline cv::Mat AllLevels()
{
    cv::Mat gray(16, 16, CV_8UC1);
    for (int v = 0; v < 256; ++v)
        gray.at<uchar>(v / 16, v % 16) = static_cast<uchar>(v);
    return gray;
}

inline cv::Mat GreyOf(const cv::Mat& bgr)
{
    cv::Mat gray;
    cv::cvtColor(bgr, gray, cv::COLOR_BGR2GRAY);
    return gray;
}

} // namespace imagingtest
