// The pixels of the layer's compact images as OpenCV matrices, shared, not copied.
#pragma once

#include <QImage>

#include <opencv2/core.hpp>

namespace winsys {

// Grey as 1 channel, 24-bit colour as 3, 32-bit as 4 (in the image's own byte order); an
// empty matrix for any other format. The matrix is valid while the image's pixels are.
cv::Mat MatOver(const QImage& image);

// The format of a rendering made from an image of this format: the same bytes per pixel,
// and with alpha premultiplied.
QImage::Format RenderedFormat(QImage::Format source);

// A QImage over a matrix's pixels, read as 'format'; the matrix goes with the image's last
// copy. Null when the image cannot be made.
QImage ImageOver(const cv::Mat& pixels, QImage::Format format);

} // namespace winsys
