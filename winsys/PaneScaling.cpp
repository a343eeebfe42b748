#include "PaneScaling.h"

#include "AreaFilter.h"

#include <algorithm>
#include <new>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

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

// The pixels of a compact image, shared, not copied.
cv::Mat ViewOf(const QImage& image)
{
    return cv::Mat(image.height(), image.width(), MatTypeOf(image.format()),
                   const_cast<uchar*>(image.constBits()),
                   static_cast<std::size_t>(image.bytesPerLine()));
}

// Area averaging is defined only where an axis shrinks: an axis that grows is interpolated
// linearly afterwards, as smooth scaling always did.
cv::Mat Resize(const cv::Mat& from, const cv::Size& to)
{
    const cv::Size reduced(std::min(to.width, from.cols), std::min(to.height, from.rows));
    if (reduced == to)
        return reduced == from.size() ? from.clone() : AreaReduce(from, to);
    cv::Mat scaled;
    cv::resize(reduced == from.size() ? from : AreaReduce(from, reduced), scaled, to, 0, 0,
               cv::INTER_LINEAR);
    return scaled;
}

QImage::Format ScaledFormat(int channels)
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

// A QImage over the matrix's pixels; the matrix goes with the image's last copy.
QImage ImageOver(const cv::Mat& pixels)
{
    auto* owner = new cv::Mat(pixels);
    QImage image(
        owner->data, owner->cols, owner->rows, static_cast<int>(owner->step[0]),
        ScaledFormat(owner->channels()), [](void* info) { delete static_cast<cv::Mat*>(info); },
        owner);
    if (image.isNull())
        delete owner;
    return image;
}

} // namespace

QImage ScaleRegion(const QImage& source, const QRect& region, const QSize& target)
{
    const QRect part = region & source.rect();
    if (part.isEmpty() || target.isEmpty())
        return QImage();
    try {
        // Pictures of this layer are always compact; anything else is made so first.
        if (MatTypeOf(source.format()) < 0) {
            const QImage::Format compact =
                source.hasAlphaChannel() ? QImage::Format_RGBA8888 : QImage::Format_BGR888;
            return ScaleToSize(source.copy(part).convertToFormat(compact), target);
        }
        const cv::Mat pixels =
            ViewOf(source)(cv::Rect(part.x(), part.y(), part.width(), part.height()));
        const cv::Size size(target.width(), target.height());
        if (pixels.channels() != 4)
            return ImageOver(Resize(pixels, size));
        cv::Mat premultiplied; // the source's own pixels stay as they are
        cv::cvtColor(pixels, premultiplied, cv::COLOR_RGBA2mRGBA);
        return ImageOver(Resize(premultiplied, size));
    } catch (const cv::Exception&) {
    } catch (const std::bad_alloc&) {
    }
    return QImage();
}

} // namespace winsys
