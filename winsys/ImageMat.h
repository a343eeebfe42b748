// The layer's compact images (Format_Grayscale8, Format_BGR888, Format_RGBA8888) as OpenCV
// matrices and back, sharing the pixels instead of copying them.
#pragma once

#include <QImage>

#include <opencv2/core.hpp>

namespace winsys {

// 1, 3 or 4 channels in the image's byte order; an empty matrix for any other format. The
// matrix is valid while the image's pixels are.
cv::Mat MatOver(const QImage& image);

// The image in a compact format (itself when it is one already).
QImage Compact(const QImage& image);

// A QImage over the pixels of a scaled or rendered matrix: grey, BGR, or RGBA with alpha
// premultiplied. The matrix goes with the image's last copy; null when it cannot be made.
QImage ImageOver(const cv::Mat& pixels);

} // namespace winsys
