// Whether a colour picture is grey: a grey file opens as three equal channels, and its grey
// levels are then its own values rather than a conversion from colour.
#pragma once

#include <opencv2/core.hpp>

namespace imaging {

// True for a 1-channel picture and for a BGR or BGRA one whose blue, green and red agree in
// every pixel (alpha aside); false for an empty one. 8-bit pictures only, else cv::Exception.
bool HasEqualChannels(const cv::Mat& image);

} // namespace imaging
