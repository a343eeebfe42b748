// Region growing: the pixels 8-connected to the seed through pixels whose grey level lies
// within the threshold of the seed's. A scan-line fill finds exactly that set.
#include "imaging/ImageProcessor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace imaging {
namespace {

// States of a pixel in the working mask. The fill only ever reads this one image.
constexpr uchar kRejected = 0, kCandidate = 1, kInRegion = 255;

// Marks, in place, which grey levels may join the region.
void MarkCandidates(cv::Mat& grayImage, int seedValue, int threshold)
{
    cv::Mat table(1, 256, CV_8UC1);
    for (int v = 0; v < 256; ++v)
        table.at<uchar>(v) = std::abs(v - seedValue) <= threshold ? kCandidate : kRejected;
    cv::LUT(grayImage, table, grayImage);
}

class ScanlineFill
{
public:
    explicit ScanlineFill(cv::Mat& mask) : m_mask(mask) {}

    void From(int seedX, int seedY)
    {
        if (Row(seedY)[seedX] != kCandidate)
            return;
        const Run seed = FillRun(seedY, seedX);
        ScanRow(seedY - 1, seed.left - 1, seed.right + 1,
                Span{seedY, seed.left, seed.right, 0, 0, 0});
        ScanRow(seedY + 1, seed.left - 1, seed.right + 1,
                Span{seedY, seed.left, seed.right, 0, 0, 0});
        while (!m_pending.empty()) {
            const Span span = m_pending.back();
            m_pending.pop_back();
            // Away from the row it was found from: everything it touches, corners included.
            ScanRow(span.y + span.dy, span.left - 1, span.right + 1, span);
            // Back towards it: the run it was found from is in the region already.
            ScanRow(span.y - span.dy, span.left - 1, span.fromLeft - 1, span);
            ScanRow(span.y - span.dy, span.fromRight + 1, span.right + 1, span);
        }
    }

private:
    struct Run
    {
        int left, right;
    };

    // A run in row y, found while scanning from the run fromLeft..fromRight of row y - dy.
    struct Span
    {
        int y, left, right, dy, fromLeft, fromRight;
    };

    uchar* Row(int y) { return m_mask.ptr(y); }

    // Marks the whole run of candidates in row y through column x, which is one.
    Run FillRun(int y, int x)
    {
        uchar* row = Row(y);
        int left = x, right = x;
        while (left > 0 && row[left - 1] == kCandidate)
            --left;
        while (right + 1 < m_mask.cols && row[right + 1] == kCandidate)
            ++right;
        std::memset(row + left, kInRegion, static_cast<size_t>(right - left + 1));
        return Run{left, right};
    }

    // Fills every run of candidates in row y that has a pixel in columns from..to.
    void ScanRow(int y, int from, int to, const Span& foundFrom)
    {
        if (y < 0 || y >= m_mask.rows)
            return;
        from = std::max(from, 0);
        to = std::min(to, m_mask.cols - 1);
        const uchar* row = Row(y);
        for (int x = from; x <= to; ++x) {
            if (row[x] != kCandidate)
                continue;
            const Run run = FillRun(y, x);
            m_pending.push_back(
                Span{y, run.left, run.right, y - foundFrom.y, foundFrom.left, foundFrom.right});
            x = run.right + 1; // the pixel after a run is no candidate
        }
    }

    cv::Mat& m_mask;
    std::vector<Span> m_pending;
};

} // namespace
} // namespace imaging

cv::Mat ImageProcessor::RegionGrowing(cv::Mat image, int seedX, int seedY, int threshold)
{
    cv::Mat grayImage;
    cv::cvtColor(image, grayImage, cv::COLOR_BGR2GRAY, 0);

    // A seed outside the image grows nothing.
    if (seedX < 0 || seedX >= grayImage.cols || seedY < 0 || seedY >= grayImage.rows)
        return cv::Mat::zeros(grayImage.size(), CV_8UC1);

    // The grey image is ours: it becomes the mask, so the fill touches one image only.
    const int seedValue = grayImage.at<uchar>(seedY, seedX);
    imaging::MarkCandidates(grayImage, seedValue, threshold);
    imaging::ScanlineFill(grayImage).From(seedX, seedY);
    // Candidates that the region never reached are no part of it.
    cv::Mat segmentedImage = grayImage;
    cv::threshold(segmentedImage, segmentedImage, imaging::kCandidate, 255.0, cv::THRESH_BINARY);
    return segmentedImage;
}
