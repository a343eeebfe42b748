/*
 * Compares two 8-bit images after bringing the source to the result's channels. The stretched form
 * needs two parallel passes, because the scale depends on the largest difference of the whole
 * image: the first writes the differences and a maximum per band, the second maps them through a
 * table. The plain form is a single absdiff call.
 */
#include "imaging/Difference.h"

#include "imaging/BandParallel.h"

#include <algorithm>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace imaging {
namespace {

// Rows per band below which splitting costs more than it gains.
constexpr int kMinBandRows = 32;

// The source in the result's channels.
cv::Mat SourceLike(const cv::Mat& result, const cv::Mat& source)
{
    CV_Assert(result.size() == source.size());
    CV_Assert(result.depth() == CV_8U && source.depth() == CV_8U);
    // With equal channel counts the returned Mat shares the source's pixels, so callers must only
    // read it.
    if (result.channels() == source.channels())
        return source;
    cv::Mat converted;
    if (result.channels() == 1 && source.channels() == 3)
        cv::cvtColor(source, converted, cv::COLOR_BGR2GRAY);
    else if (result.channels() == 3 && source.channels() == 1)
        cv::cvtColor(source, converted, cv::COLOR_GRAY2BGR);
    else
        CV_Error(cv::Error::StsUnsupportedFormat, "difference of grey or BGR images only");
    return converted;
}

template <class BandWork> void InBands(int rows, int count, const BandWork& work)
{
    // The band's index goes along with its rows, so that each band can write to a slot of its own
    // without a lock.
    cv::parallel_for_(cv::Range(0, count), [&](const cv::Range& bands) {
        for (int i = bands.start; i < bands.end; ++i) {
            const cv::Range band = imaging::BandRows(rows, count, i);
            if (!band.empty())
                work(i, band);
        }
    });
}

// d -> round(255 d / largest), in integers so that no rounding mode of the library matters.
cv::Mat StretchTable(int largest)
{
    cv::Mat table(1, 256, CV_8U);
    // Adding half the divisor rounds to nearest: with a largest of 10, d = 3 gives (765 + 5) / 10
    // = 77. 'largest' must not be 0.
    for (int d = 0; d < 256; ++d)
        table.at<uchar>(d) = cv::saturate_cast<uchar>((d * 255 + largest / 2) / largest);
    return table;
}

} // namespace

cv::Mat AbsoluteDifference(const cv::Mat& result, const cv::Mat& source)
{
    cv::Mat difference;
    cv::absdiff(result, SourceLike(result, source), difference);
    return difference;
}

Difference StretchedDifference(const cv::Mat& result, const cv::Mat& source)
{
    const cv::Mat like = SourceLike(result, source);
    const int count = imaging::BandCount(result.rows, kMinBandRows);
    cv::Mat difference(result.size(), result.type());
    std::vector<double> largest(count, 0.0);
    InBands(result.rows, count, [&](int i, const cv::Range& rows) {
        cv::Mat band = difference.rowRange(rows);
        cv::absdiff(result.rowRange(rows), like.rowRange(rows), band);
        // Seen as one channel, the band yields a single maximum over all its channels. An empty
        // band leaves its slot at 0.
        cv::minMaxLoc(band.reshape(1), nullptr, &largest[i]);
    });
    const int top = int(*std::max_element(largest.begin(), largest.end()));
    // A maximum of 0 would divide by zero in the table, and one of 255 would map every level to
    // itself, so both skip the second pass.
    if (top > 0 && top < 255) {
        const cv::Mat table = StretchTable(top);
        InBands(result.rows, count, [&](int, const cv::Range& rows) {
            cv::Mat band = difference.rowRange(rows);
            // The 8-bit table keeps the band's type, so the result stays in the rows of
            // 'difference'; its one channel serves all channels.
            cv::LUT(band, table, band);
        });
    }
    return {difference, top};
}

} // namespace imaging
