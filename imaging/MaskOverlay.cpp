/*
 * Recognises two-level masks and tints a colour picture red where a mask is set. TintedMask checks
 * both inputs, allocates the output and shares its rows out in bands; TintRows writes only the
 * rows it is given, so the threads need no lock.
 */
#include "imaging/MaskOverlay.h"

#include "imaging/BandParallel.h"

namespace imaging {
namespace {

constexpr int kMinBandRows = 32;
constexpr uchar kRed[3] = {0, 0, 255}; // B, G, R

// The band's rows, pixel by pixel: a plain loop the compiler vectorises well enough, and
// exact.
void TintRows(const cv::Mat& source, const cv::Mat& mask, cv::Mat& out, const cv::Range& rows)
{
    for (int y = rows.start; y < rows.end; ++y) {
        const uchar* s = source.ptr<uchar>(y);
        const uchar* m = mask.ptr<uchar>(y);
        uchar* o = out.ptr<uchar>(y);
        for (int x = 0; x < source.cols; ++x)
            for (int c = 0; c < 3; ++c) {
                const int v = s[3 * x + c];
                // The sum is formed in int and cannot wrap: a red value of 100 gives 356 / 2 =
                // 178, a green one 101 / 2 = 50.
                o[3 * x + c] = m[x] ? uchar((v + kRed[c] + 1) / 2) : uchar(v);
            }
    }
}

} // namespace

bool IsBinaryMask(const cv::Mat& picture)
{
    if (picture.empty() || picture.type() != CV_8UC1)
        return false;
    cv::Mat between;
    // Both bounds are inclusive, so any level from 1 to 254 disqualifies the picture; an all-black
    // one passes.
    cv::inRange(picture, 1, 254, between);
    return cv::countNonZero(between) == 0;
}

cv::Mat TintedMask(const cv::Mat& source, const cv::Mat& mask)
{
    CV_Assert(source.type() == CV_8UC3 && mask.type() == CV_8UC1);
    CV_Assert(source.size() == mask.size());
    cv::Mat out(source.size(), CV_8UC3);
    const int count = BandCount(source.rows, kMinBandRows);
    cv::parallel_for_(cv::Range(0, count), [&](const cv::Range& bands) {
        for (int i = bands.start; i < bands.end; ++i)
            TintRows(source, mask, out, BandRows(source.rows, count, i));
    });
    return out;
}

} // namespace imaging
