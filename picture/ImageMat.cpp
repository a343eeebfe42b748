/*
 * Ties Qt images to OpenCV matrices over the same memory and picks the format in which a picture
 * is kept. CompactFormat(int) is the one table of channel counts that both directions use.
 * Compact() tries OpenCV's conversion first and leaves the remaining formats to Qt. ImageOver()
 * goes from matrix to image and keeps the matrix alive for as long as the image needs it.
 */
#include "picture/ImageMat.h"

#include <QSysInfo>

#include <opencv2/imgproc.hpp>

namespace picture {

QImage::Format CompactFormat(int channels)
{
    switch (channels) {
    case 1:
        return QImage::Format_Grayscale8;
    case 3:
        return QImage::Format_BGR888;
    case 4:
        return QImage::Format_RGBA8888;
    default:
        return QImage::Format_Invalid;
    }
}

cv::Mat MatOver(const QImage& image)
{
    // constBits() avoids a detach, which would copy shared pixels. The row stride goes along
    // because rows may be padded: 5 BGR pixels can take 16 bytes, not 15.
    for (int channels : {1, 3, 4})
        if (!image.isNull() && image.format() == CompactFormat(channels))
            return cv::Mat(image.height(), image.width(), CV_8UC(channels),
                           const_cast<uchar*>(image.constBits()),
                           static_cast<std::size_t>(image.bytesPerLine()));
    return cv::Mat();
}

QImage::Format CompactFormat(const QImage& image)
{
    // Asked first, so that a palette image with transparent entries becomes RGBA instead of losing
    // its alpha below.
    if (image.hasAlphaChannel())
        return QImage::Format_RGBA8888;
    switch (image.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return QImage::Format_Grayscale8;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        return image.isGrayscale() ? QImage::Format_Grayscale8 : QImage::Format_BGR888;
    default:
        return QImage::Format_BGR888;
    }
}

namespace {

// Qt's 32-bit formats are B, G, R, A/X in memory on this byte order: OpenCV converts them on
// all cores, where QImage::convertTo takes one.
bool ConvertOnAllCores(const QImage& from, QImage& to)
{
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return false;
    const bool opaque = from.format() == QImage::Format_RGB32;
    if (!opaque && from.format() != QImage::Format_ARGB32)
        return false;
    to = QImage(from.size(), opaque ? QImage::Format_BGR888 : QImage::Format_RGBA8888);
    if (to.isNull())
        return true; // no memory: a null picture
    const cv::Mat in(from.height(), from.width(), CV_8UC4, const_cast<uchar*>(from.constBits()),
                     static_cast<std::size_t>(from.bytesPerLine()));
    // A header over the new image's own pixels, already of the output's size and type, so the
    // conversion fills the image directly.
    cv::Mat out = MatOver(to);
    cv::cvtColor(in, out, opaque ? cv::COLOR_BGRA2BGR : cv::COLOR_BGRA2RGBA);
    return true;
}

} // namespace

// Decoders hand out 32-bit pixels for most colour files; the picture keeps 24.
QImage Compact(QImage image)
{
    const QImage::Format format = CompactFormat(image);
    if (image.format() == format)
        return image;
    QImage compact;
    // True also when memory ran out, so the null image is returned without a second attempt
    // through Qt.
    if (ConvertOnAllCores(image, compact))
        return compact;
    image.convertTo(format);
    return image;
}

QImage ImageOver(const cv::Mat& pixels)
{
    // Four channels count as premultiplied here, unlike in MatOver(), which gives an empty matrix
    // for such an image.
    const QImage::Format format = pixels.channels() == 4 ? QImage::Format_RGBA8888_Premultiplied
                                                         : CompactFormat(pixels.channels());
    // A heap copy of the matrix header holds a reference to the pixels until the image's cleanup
    // deletes it.
    auto* owner = new cv::Mat(pixels);
    QImage image(
        owner->data, owner->cols, owner->rows, static_cast<int>(owner->step[0]), format,
        [](void* info) { delete static_cast<cv::Mat*>(info); }, owner);
    if (image.isNull())
        delete owner;
    return image;
}

} // namespace picture
