/*
 * Counts grey levels in parallel and derives every figure from the counts, so the pixels are read
 * only once. A single picture is counted into a histogram. Two pictures of one size are counted as
 * pairs of levels, and both histograms and the transfer curve come out of that one table. Each
 * band counts into a table of its own, without locks, and the tables are added up afterwards. Both
 * ways end in SummaryOfHistogram.
 */
#include "imaging/GreyStatistics.h"

#include "imaging/BandParallel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace imaging {
namespace {

// Rows converted to grey at a time: large enough that a call costs little, small enough for
// the core's cache.
constexpr int kPixelsPerBlock = 1 << 16;

void CheckPicture(const cv::Mat& image)
{
    CV_Assert(image.depth() == CV_8U &&
              (image.channels() == 1 || image.channels() == 3 || image.channels() == 4));
}

int RowsPerBlock(const cv::Mat& image)
{
    // A picture 4000 pixels wide gives 16 rows per block; one wider than 65536 still gets 1.
    return std::max(1, kPixelsPerBlock / std::max(1, image.cols));
}

// The grey levels of some rows: the rows themselves when grey, else converted into 'buffer'.
cv::Mat GreyRows(const cv::Mat& image, const cv::Range& rows, cv::Mat& buffer)
{
    const cv::Mat band = image.rowRange(rows);
    if (image.channels() == 1)
        return band;
    // The returned Mat shares 'buffer', so the next call with the same buffer may overwrite it.
    // The buffer is reallocated only when the block's size changes.
    cv::cvtColor(band, buffer, image.channels() == 3 ? cv::COLOR_BGR2GRAY : cv::COLOR_BGRA2GRAY);
    return buffer;
}

// Bands of at least a block each (a band's table costs more than counting a few rows), and of
// at most 2^31 pixels, so that 32-bit counters cannot overflow.
int CountingBands(const cv::Mat& image)
{
    const long long limit = std::numeric_limits<std::int32_t>::max();
    // Division rounded up: 5,000,000,000 pixels need 3 bands. Bands can differ by one row, and the
    // unsigned counters, which hold twice the limit, leave room for that.
    const long long byCounters = (static_cast<long long>(image.total()) + limit - 1) / limit;
    return std::max<int>(BandCount(image.rows, RowsPerBlock(image)), static_cast<int>(byCounters));
}

// Calls count(band, rows of source grey, rows of result grey) for every block of rows, the
// bands in parallel. 'result' may be empty.
template <typename Count>
void ForEachBlock(const cv::Mat& source, const cv::Mat& result, int bands, Count count)
{
    const int block = RowsPerBlock(source);
    cv::parallel_for_(
        cv::Range(0, bands),
        [&](const cv::Range& range) {
            // Declared inside the worker's call, so no two threads share a buffer while successive
            // blocks reuse it.
            cv::Mat sourceBuffer, resultBuffer;
            for (int band = range.start; band < range.end; ++band) {
                // The source's rows cut both pictures, so a result that is given must have the
                // source's size.
                const cv::Range rows = BandRows(source.rows, bands, band);
                for (int y = rows.start; y < rows.end; y += block) {
                    const cv::Range part(y, std::min(rows.end, y + block));
                    const cv::Mat s = GreyRows(source, part, sourceBuffer);
                    const cv::Mat r =
                        result.empty() ? cv::Mat() : GreyRows(result, part, resultBuffer);
                    // The blocks of one band run one after another on one thread, so 'count' may
                    // write to that band's table without a lock. It must be done with both Mats
                    // when it returns.
                    count(band, s, r);
                }
            }
        },
        bands);
}

// Four interleaved tables, so that runs of one level do not wait on the same counter.
LevelCounts HistogramOf(const cv::Mat& image)
{
    const int bands = CountingBands(image);
    std::vector<std::array<std::uint32_t, 4 * kGreyLevels>> tables(bands);
    for (auto& table : tables)
        table.fill(0);
    ForEachBlock(image, cv::Mat(), bands, [&](int band, const cv::Mat& grey, const cv::Mat&) {
        std::uint32_t* const table = tables[band].data();
        for (int y = 0; y < grey.rows; ++y) {
            const uchar* p = grey.ptr<uchar>(y);
            int x = 0;
            for (; x + 4 <= grey.cols; x += 4) {
                ++table[p[x]];
                ++table[kGreyLevels + p[x + 1]];
                ++table[2 * kGreyLevels + p[x + 2]];
                ++table[3 * kGreyLevels + p[x + 3]];
            }
            // The last one to three pixels of a row go to the first table; which of the four is
            // used does not matter, as they are summed.
            for (; x < grey.cols; ++x)
                ++table[p[x]];
        }
    });
    LevelCounts histogram{};
    // The remainder folds the four tables into one: entry 517 is 2 * 256 + 5 and counts for level
    // 5. The sum is 64-bit, since the bands together may exceed a 32-bit counter.
    for (const auto& table : tables)
        for (int i = 0; i < 4 * kGreyLevels; ++i)
            histogram[i % kGreyLevels] += table[i];
    return histogram;
}

// Pixel pairs: how often source level s meets result level r, at [s * 256 + r].
std::vector<std::uint64_t> JointHistogramOf(const cv::Mat& source, const cv::Mat& result)
{
    const int bands = CountingBands(source);
    // Each band's table takes 65536 counters of 4 bytes, or 256 KiB.
    std::vector<std::vector<std::uint32_t>> tables(
        bands, std::vector<std::uint32_t>(kGreyLevels * kGreyLevels, 0));
    ForEachBlock(source, result, bands, [&](int band, const cv::Mat& s, const cv::Mat& r) {
        std::uint32_t* const table = tables[band].data();
        for (int y = 0; y < s.rows; ++y) {
            const uchar* ps = s.ptr<uchar>(y);
            const uchar* pr = r.ptr<uchar>(y);
            // Source level 10 meeting result level 200 counts at 10 * 256 + 200 = 2760.
            for (int x = 0; x < s.cols; ++x)
                ++table[ps[x] * kGreyLevels + pr[x]];
        }
    });
    std::vector<std::uint64_t> joint(kGreyLevels * kGreyLevels, 0);
    // The sum is split by source level, not by band, so each entry of 'joint' is written by one
    // worker only.
    cv::parallel_for_(cv::Range(0, kGreyLevels), [&](const cv::Range& levels) {
        for (const auto& table : tables)
            for (int i = levels.start * kGreyLevels; i < levels.end * kGreyLevels; ++i)
                joint[i] += table[i];
    });
    return joint;
}

// The value at 0-based position k of the sorted pixels.
int LevelAtRank(const LevelCounts& histogram, std::uint64_t k)
{
    // With 3 pixels at level 5 and 2 at level 9, positions 0 to 2 give 5 and positions 3 and 4
    // give 9. A position past the last pixel gives 255.
    std::uint64_t below = 0;
    for (int level = 0; level < kGreyLevels; ++level) {
        below += histogram[level];
        if (k < below)
            return level;
    }
    return kGreyLevels - 1;
}

// Needs at least one pixel, as it divides by their number. The mean must be complete before the
// second pass, which weights each level's squared distance from it by the level's count.
void FillMoments(GreySummary& s)
{
    const double n = static_cast<double>(s.pixels);
    double sum = 0.0;
    for (int level = 0; level < kGreyLevels; ++level)
        sum += static_cast<double>(level) * static_cast<double>(s.histogram[level]);
    s.mean = sum / n;
    double squares = 0.0;
    for (int level = 0; level < kGreyLevels; ++level) {
        const double d = level - s.mean;
        squares += d * d * static_cast<double>(s.histogram[level]);
    }
    s.standardDeviation = std::sqrt(squares / n);
}

// Needs at least one pixel too: both searches then find a level, and 'pixels - 1', which is
// unsigned, cannot wrap.
void FillOrderFigures(GreySummary& s)
{
    const auto& h = s.histogram;
    s.minimum = static_cast<int>(std::find_if(h.begin(), h.end(), [](auto c) { return c > 0; }) -
                                 h.begin());
    // Searched from the top: if 200 is the highest level held, it lies 55 steps from the end, and
    // 255 - 55 = 200.
    s.maximum = kGreyLevels - 1 -
                static_cast<int>(std::find_if(h.rbegin(), h.rend(), [](auto c) { return c > 0; }) -
                                 h.rbegin());
    // max_element returns the first of equal counts, hence the lowest level.
    s.mode = static_cast<int>(std::max_element(h.begin(), h.end()) - h.begin());
    // For 5 pixels both positions are 2, the middle one; for 4 they are 1 and 2, whose levels are
    // averaged.
    s.median = (LevelAtRank(h, (s.pixels - 1) / 2) + LevelAtRank(h, s.pixels / 2)) / 2.0;
    std::uint64_t running = 0;
    for (int level = 0; level < kGreyLevels; ++level) {
        // The running total is kept as an integer, so no rounding builds up and the last share is
        // exactly 1.
        running += h[level];
        s.cumulative[level] = static_cast<double>(running) / static_cast<double>(s.pixels);
    }
    s.shareAtBlack = static_cast<double>(h[0]) / static_cast<double>(s.pixels);
    s.shareAtWhite = static_cast<double>(h[kGreyLevels - 1]) / static_cast<double>(s.pixels);
}

TransferCurve TransferOf(const std::vector<std::uint64_t>& joint)
{
    TransferCurve curve;
    curve.present = true;
    for (int in = 0; in < kGreyLevels; ++in) {
        // One row of the table holds all the result levels that met source level 'in'.
        const std::uint64_t* row = &joint[in * kGreyLevels];
        // -1 stands for not found, because 0 is a real level.
        int lowest = -1, highest = -1, most = -1;
        for (int out = 0; out < kGreyLevels; ++out) {
            if (row[out] == 0)
                continue;
            if (lowest < 0)
                lowest = out;
            highest = out;
            // The strict comparison keeps the lowest of equally frequent levels.
            if (most < 0 || row[out] > row[most])
                most = out;
        }
        curve.seen[in] = lowest >= 0;
        // Levels the source lacks are stored as 0; only 'seen' tells them from a real output of 0.
        curve.lowest[in] = std::max(0, lowest);
        curve.highest[in] = std::max(0, highest);
        curve.mostFrequent[in] = std::max(0, most);
        // For a level not seen both are still -1, so it does not count as spread.
        if (highest > lowest)
            ++curve.spreadLevels;
    }
    return curve;
}

} // namespace

GreySummary SummaryOfHistogram(const LevelCounts& histogram, bool fromColour)
{
    GreySummary s;
    s.histogram = histogram;
    s.fromColour = fromColour;
    // The total comes from the counts themselves, so the shares always fit the histogram.
    for (const std::uint64_t count : histogram)
        s.pixels += count;
    s.present = s.pixels > 0;
    // Leaves before the figures that divide by the pixel count, which keep their initial 0.
    if (!s.present)
        return s;
    FillMoments(s);
    FillOrderFigures(s);
    return s;
}

GreySummary SummarizeGrey(const cv::Mat& image)
{
    if (image.empty())
        return {};
    CheckPicture(image);
    return SummaryOfHistogram(HistogramOf(image), image.channels() > 1);
}

GreyComparison CompareGreyLevels(const cv::Mat& source, const cv::Mat& result)
{
    const bool paired = !source.empty() && !result.empty() && source.size() == result.size();
    // Without pixel pairs the transfer curve stays not present, and each picture is counted
    // separately.
    if (!paired)
        return {SummarizeGrey(source), SummarizeGrey(result), {}};
    CheckPicture(source);
    CheckPicture(result);
    const std::vector<std::uint64_t> joint = JointHistogramOf(source, result);
    LevelCounts sourceCounts{}, resultCounts{};
    // Summing over the result levels gives the source's histogram, and over the source levels the
    // result's. Each pixel is in exactly one pair, so both equal a separate count.
    for (int s = 0; s < kGreyLevels; ++s)
        for (int r = 0; r < kGreyLevels; ++r) {
            sourceCounts[s] += joint[s * kGreyLevels + r];
            resultCounts[r] += joint[s * kGreyLevels + r];
        }
    return {SummaryOfHistogram(sourceCounts, source.channels() > 1),
            SummaryOfHistogram(resultCounts, result.channels() > 1), TransferOf(joint)};
}

cv::Mat GreyLevelsOf(const cv::Mat& image)
{
    if (image.empty() || image.channels() == 1)
        return image;
    CheckPicture(image);
    cv::Mat grey;
    // Only colour gets this far, so GreyRows fills 'grey' and its return value is not needed.
    GreyRows(image, cv::Range(0, image.rows), grey);
    return grey;
}

GreyComparison CompareGreyLevels(const cv::Mat& sourceGrey, bool sourceFromColour,
                                 const cv::Mat& result)
{
    CV_Assert(sourceGrey.empty() || sourceGrey.channels() == 1);
    GreyComparison comparison = CompareGreyLevels(sourceGrey, result);
    // The inner comparison sees one channel and marks the source as not from colour, so the
    // caller's knowledge replaces that; an empty source stays unmarked.
    comparison.source.fromColour = comparison.source.present && sourceFromColour;
    return comparison;
}

} // namespace imaging
