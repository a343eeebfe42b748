// A matrix's pixels handed to the picture layer without a copy.
#pragma once

#include "picture/Picture.h"

#include <opencv2/core.hpp>

namespace mainwnd {

// Shared rather than copied (a result is never written after its operation has returned it,
// only replaced); empty for what the layer cannot show (not 8-bit).
picture::PixelView SharedViewOf(const cv::Mat& image);

} // namespace mainwnd
