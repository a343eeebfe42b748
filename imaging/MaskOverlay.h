// A binary result laid over the picture it was made from: where the mask is white the source
// shows through half-transparent red, so a threshold's or an edge's pixels can be seen in
// place.
#pragma once

#include <opencv2/core.hpp>

namespace imaging {

// True for an 8-bit one-channel picture with no level but 0 and 255: the thresholds', Canny's
// and region growing's results.
bool IsBinaryMask(const cv::Mat& picture);

// The colour source (BGR, 8-bit) with every pixel where 'mask' (8-bit, one channel, the same
// size) is not 0 mixed half and half with red, rounded up: (v + red + 1) / 2 in each channel.
// Anything else is refused with a cv::Exception. Runs in bands on all cores.
cv::Mat TintedMask(const cv::Mat& source, const cv::Mat& mask);

} // namespace imaging
