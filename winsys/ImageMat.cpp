#include "ImageMat.h"

namespace winsys {
namespace {

int MatTypeOf(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Grayscale8:
        return CV_8UC1;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return CV_8UC3;
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB32:
        return CV_8UC4;
    default:
        return -1;
    }
}

} // namespace

cv::Mat MatOver(const QImage& image)
{
    const int type = MatTypeOf(image.format());
    if (image.isNull() || type < 0)
        return cv::Mat();
    return cv::Mat(image.height(), image.width(), type, const_cast<uchar*>(image.constBits()),
                   static_cast<std::size_t>(image.bytesPerLine()));
}

QImage::Format RenderedFormat(QImage::Format source)
{
    switch (source) {
    case QImage::Format_RGBA8888:
        return QImage::Format_RGBA8888_Premultiplied;
    case QImage::Format_ARGB32:
        return QImage::Format_ARGB32_Premultiplied;
    default:
        return source;
    }
}

QImage ImageOver(const cv::Mat& pixels, QImage::Format format)
{
    auto* owner = new cv::Mat(pixels);
    QImage image(
        owner->data, owner->cols, owner->rows, static_cast<int>(owner->step[0]), format,
        [](void* info) { delete static_cast<cv::Mat*>(info); }, owner);
    if (image.isNull())
        delete owner;
    return image;
}

} // namespace winsys
