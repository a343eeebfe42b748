#include "ImageMat.h"

namespace winsys {
namespace {

int MatTypeOf(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Grayscale8:
        return CV_8UC1;
    case QImage::Format_BGR888:
        return CV_8UC3;
    case QImage::Format_RGBA8888:
        return CV_8UC4;
    default:
        return -1;
    }
}

QImage::Format FormatFor(int channels)
{
    switch (channels) {
    case 1:
        return QImage::Format_Grayscale8;
    case 3:
        return QImage::Format_BGR888;
    default:
        return QImage::Format_RGBA8888_Premultiplied;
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

QImage Compact(const QImage& image)
{
    if (image.isNull() || MatTypeOf(image.format()) >= 0)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_RGBA8888
                                                         : QImage::Format_BGR888);
}

QImage ImageOver(const cv::Mat& pixels)
{
    auto* owner = new cv::Mat(pixels);
    QImage image(
        owner->data, owner->cols, owner->rows, static_cast<int>(owner->step[0]),
        FormatFor(owner->channels()), [](void* info) { delete static_cast<cv::Mat*>(info); },
        owner);
    if (image.isNull())
        delete owner;
    return image;
}

} // namespace winsys
