// What an operation changed: |result − source|, per pixel and channel, and the same stretched
// so that it can be seen.
#pragma once

#include <opencv2/core.hpp>

namespace imaging {

struct Difference
{
    cv::Mat image;   // 8-bit, the result's channels
    int largest = 0; // the largest unstretched difference, shown as 255
};

// A grey result is compared with the source made grey as the operations make it, a colour
// result channel by channel with the colour source. Both are 8-bit of the same size; anything
// else is refused with a cv::Exception.
cv::Mat AbsoluteDifference(const cv::Mat& result, const cv::Mat& source);

// The same, scaled so that the largest difference is 255 (rounded to nearest); when the two are
// equal everywhere it is all 0. Runs in bands on all cores.
Difference StretchedDifference(const cv::Mat& result, const cv::Mat& source);

} // namespace imaging
