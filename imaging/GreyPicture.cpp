/*
 * Searches for a pixel whose first three channels differ. The bands run in parallel and share one
 * flag, which the first find clears for all of them; a one-channel image is answered without
 * reading its pixels.
 */
#include "imaging/GreyPicture.h"

#include "imaging/BandParallel.h"

#include <atomic>

namespace imaging {
namespace {

constexpr int kMinBandRows = 64;

bool RowIsGrey(const uchar* p, int cols, int channels)
{
    // Stepping by the channel count passes over alpha.
    for (int x = 0; x < cols; ++x, p += channels)
        if (p[0] != p[1] || p[1] != p[2])
            return false;
    return true;
}

} // namespace

bool HasEqualChannels(const cv::Mat& image)
{
    if (image.empty())
        return false;
    CV_Assert(image.depth() == CV_8U);
    if (image.channels() == 1)
        return true;
    CV_Assert(image.channels() == 3 || image.channels() == 4);
    const int channels = image.channels();
    const int bands = BandCount(image.rows, kMinBandRows);
    // A colour pixel ends every band's search; a colour photo is told at its first pixels.
    std::atomic<bool> grey{true};
    // Relaxed access is enough, since the flag guards no other data and parallel_for_ returns only
    // after all bands have ended.
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& range) {
        for (int band = range.start; band < range.end; ++band) {
            const cv::Range rows = BandRows(image.rows, bands, band);
            for (int y = rows.start; y < rows.end && grey.load(std::memory_order_relaxed); ++y)
                if (!RowIsGrey(image.ptr<uchar>(y), image.cols, channels))
                    grey.store(false, std::memory_order_relaxed);
        }
    });
    return grey.load();
}

} // namespace imaging
