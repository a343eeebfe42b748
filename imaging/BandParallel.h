// Runs a library filter over horizontal bands of an image in parallel, with results equal to
// one call on the whole image. Several OpenCV filters run on one core only; bands spread
// them over all cores.
#pragma once

#include <functional>

#include <opencv2/core.hpp>

namespace imaging {

// A filter from one band of the source into the band of the destination with the same rows.
using BandFilter = std::function<void(const cv::Mat& srcBand, cv::Mat& dstBand)>;

// Two bands per worker thread, so that a core busy with other work holds up less of the
// result; none thinner than minBandRows; at least one.
int BandCount(int rows, int minBandRows);

// The thinnest band worth cutting when each band also filters `halo` rows on either side:
// four halos plus `ownRows`, saturated at INT_MAX so that any window size is safe.
int MinBandRowsWithHalo(int halo, int ownRows);

// Rows of band `index` when `rows` rows are cut into `count` bands of nearly equal height.
cv::Range BandRows(int rows, int count, int index);

// For filters whose borders read across the edge of a view into the rest of the image (OpenCV
// filters without BORDER_ISOLATED): each band of src is filtered straight into the same rows
// of dst, which must already have its final size and type.
void FilterInBands(const cv::Mat& src, cv::Mat& dst, int count, const BandFilter& filter);

// For filters that treat any view as a whole image: each band is filtered with `halo` more
// rows on either side into an image of its own, and its own rows are copied into dst, which
// must already have its final size and type. Exact when an output row depends only on the
// source rows at most `halo` away from it.
void FilterInBandsWithHalo(const cv::Mat& src, cv::Mat& dst, int halo, int count,
                           const BandFilter& filter);

} // namespace imaging
