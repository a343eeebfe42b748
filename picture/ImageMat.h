// The layer's compact images (Format_Grayscale8, Format_BGR888, Format_RGBA8888) as OpenCV
// matrices and back, sharing the pixels instead of copying them.
#pragma once

#include <QImage>

#include <opencv2/core.hpp>

namespace picture {

class Picture;

// 1, 3 or 4 channels in the image's byte order; an empty matrix for any other format. The
// matrix is valid while the image's pixels are.
cv::Mat MatOver(const QImage& image);

// A picture's pixels as MatOver gives them (grey, BGR, or RGBA where there is alpha); valid
// while the picture or a copy of it lives; empty for a null picture.
cv::Mat MatOf(const Picture& picture);

// The compact format of 1, 3 or 4 channels; Format_Invalid for other counts.
QImage::Format CompactFormat(int channels);

// The compact form a picture is kept in: 32 bits only where there is alpha, grey as grey.
QImage::Format CompactFormat(const QImage& image);
// The image in its compact form (itself when it is in it already).
QImage Compact(QImage image);

// A QImage over the pixels of a scaled or rendered matrix: grey, BGR, or RGBA with alpha
// premultiplied. The matrix goes with the image's last copy; null when it cannot be made.
QImage ImageOver(const cv::Mat& pixels);

} // namespace picture
