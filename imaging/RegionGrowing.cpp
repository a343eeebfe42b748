// Region growing: the pixels 8-connected to the seed through pixels whose grey level lies
// within the threshold of the seed's. A scan-line fill finds exactly that set.
#include "ImageProcessor.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace {

using Acceptance = std::array<bool, 256>;

// A run of region pixels in one row, columns left to right inclusive.
struct Span
{
    int y, left, right;
};

Acceptance LevelsNear(int seedValue, int threshold)
{
    Acceptance accepted{};
    for (int v = 0; v < 256; ++v)
        accepted[v] = std::abs(v - seedValue) <= threshold;
    return accepted;
}

class ScanlineFill
{
public:
    ScanlineFill(const cv::Mat& grayImage, const Acceptance& accepted, cv::Mat& mask)
        : m_gray(grayImage), m_accepted(accepted), m_mask(mask)
    {
    }

    void From(int seedX, int seedY)
    {
        if (!Joins(m_gray.ptr(seedY), m_mask.ptr(seedY), seedX))
            return;
        m_pending.push_back(FillRun(seedY, seedX));
        while (!m_pending.empty()) {
            const Span span = m_pending.back();
            m_pending.pop_back();
            if (span.y > 0)
                FillRunsTouching(span, span.y - 1);
            if (span.y + 1 < m_gray.rows)
                FillRunsTouching(span, span.y + 1);
        }
    }

private:
    bool Joins(const uchar* grayRow, const uchar* maskRow, int x) const
    {
        return m_accepted[grayRow[x]] && maskRow[x] == 0;
    }

    // Marks the whole run of joining pixels in row y through column x, which joins.
    Span FillRun(int y, int x)
    {
        const uchar* grayRow = m_gray.ptr(y);
        uchar* maskRow = m_mask.ptr(y);
        int left = x, right = x;
        while (left > 0 && Joins(grayRow, maskRow, left - 1))
            --left;
        while (right + 1 < m_gray.cols && Joins(grayRow, maskRow, right + 1))
            ++right;
        std::memset(maskRow + left, 255, static_cast<size_t>(right - left + 1));
        return Span{y, left, right};
    }

    // Fills every run in row y that touches the span, corners included.
    void FillRunsTouching(const Span& span, int y)
    {
        const uchar* grayRow = m_gray.ptr(y);
        const uchar* maskRow = m_mask.ptr(y);
        const int last = std::min(span.right + 1, m_gray.cols - 1);
        for (int x = std::max(span.left - 1, 0); x <= last; ++x) {
            if (!Joins(grayRow, maskRow, x))
                continue;
            const Span run = FillRun(y, x);
            m_pending.push_back(run);
            x = run.right + 1; // the pixel after a run never joins
        }
    }

    const cv::Mat& m_gray;
    const Acceptance& m_accepted;
    cv::Mat& m_mask;
    std::vector<Span> m_pending;
};

} // namespace

cv::Mat ImageProcessor::RegionGrowing(cv::Mat image, int seedX, int seedY, int threshold)
{
    cv::Mat grayImage;
    cv::cvtColor(image, grayImage, cv::COLOR_BGR2GRAY, 0);
    cv::Mat segmentedImage = cv::Mat::zeros(grayImage.size(), CV_8UC1);

    // A seed outside the image grows nothing.
    if (seedX < 0 || seedX >= grayImage.cols || seedY < 0 || seedY >= grayImage.rows)
        return segmentedImage;

    const int seedValue = grayImage.at<uchar>(seedY, seedX);
    const Acceptance accepted = LevelsNear(seedValue, threshold);
    ScanlineFill(grayImage, accepted, segmentedImage).From(seedX, seedY);
    return segmentedImage;
}
