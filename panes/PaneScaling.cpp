#include "panes/PaneScaling.h"

#include "panes/AreaFilter.h"
#include "picture/ImageMat.h"

#include <algorithm>
#include <new>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace panes {
namespace {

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

} // namespace

QImage ScaleRegion(const QImage& source, const QRect& region, const QSize& target)
{
    const QRect part = region & source.rect();
    if (part.isEmpty() || target.isEmpty())
        return QImage();
    try {
        // Our pictures (picture::Picture) are always compact; anything else is made so first.
        if (picture::MatOver(source).empty())
            return ScaleToSize(picture::Compact(source.copy(part)), target);
        const cv::Mat pixels =
            picture::MatOver(source)(cv::Rect(part.x(), part.y(), part.width(), part.height()));
        const cv::Size size(target.width(), target.height());
        if (pixels.channels() != 4)
            return picture::ImageOver(Resize(pixels, size));
        cv::Mat premultiplied; // the source's own pixels stay as they are
        cv::cvtColor(pixels, premultiplied, cv::COLOR_RGBA2mRGBA);
        return picture::ImageOver(Resize(premultiplied, size));
    } catch (const cv::Exception&) {
    } catch (const std::bad_alloc&) {
    }
    return QImage();
}

} // namespace panes
