// Pictures and OpenCV matrices, one into the other: every conversion between the two that the
// program makes outside the picture layer's own insides (picture/ImageMat.h).
#pragma once

#include "picture/Picture.h"
#include "picture/ReadOnlyMat.h"

#include <opencv2/core.hpp>

namespace picture {

// As MatOver gives them (grey, BGR, or RGBA where there is alpha); valid while the picture or
// a copy of it lives; empty for a null picture.
cv::Mat MatOf(const Picture& picture);

// The matrix's pixels handed to a picture without a copy: the view keeps the matrix alive and
// the picture refers to its pixels, which the type says are not written any more.
// Empty for what a picture cannot show (not 8-bit).
PixelView SharedViewOf(const ReadOnlyMat& image);

// Three channels in BGR order, as cv::imread in colour gives them: grey repeated in each,
// alpha dropped. Empty for a null picture. Throws as OpenCV does (no memory).
cv::Mat ColourImageOf(const Picture& picture);

// The picture's pixels for the statistics: grey or BGR shared; RGBA (rare: a result with
// alpha) reordered into a copy of its own, as a picture's pixels are never written.
cv::Mat BgrOrGreyOf(const Picture& picture);

} // namespace picture
