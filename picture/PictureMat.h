// A picture's pixels seen as a matrix, for reading them with OpenCV.
#pragma once

#include "picture/Picture.h"

#include <opencv2/core.hpp>

namespace picture {

// As MatOver gives them (grey, BGR, or RGBA where there is alpha); valid while the picture or
// a copy of it lives; empty for a null picture.
cv::Mat MatOf(const Picture& picture);

} // namespace picture
