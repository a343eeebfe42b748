// A shown picture as the matrix the operations take from an opened file.
#pragma once

#include "picture/Picture.h"

#include <opencv2/core.hpp>

namespace mainwnd {

// Three channels in BGR order, as cv::imread in colour gives them: grey repeated in each,
// alpha dropped. Empty for a null picture. Throws as OpenCV does (no memory).
cv::Mat ColourImageOf(const picture::Picture& picture);

} // namespace mainwnd
