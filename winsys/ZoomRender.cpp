#include "ZoomRender.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

namespace winsys {
namespace {

// Rows of a picture with alpha premultiplied at a time, so that no full premultiplied copy
// is needed.
constexpr int kStripRows = 512;

// Half the size by averaging 2 x 2 blocks; an odd last row or column is left out, so that
// pixel i of the half covers pixels 2i and 2i + 1 exactly.
cv::Mat Halve(const cv::Mat& from, bool premultiply)
{
    const cv::Size half(from.cols / 2, from.rows / 2);
    cv::Mat to(half, from.type());
    if (!premultiply) {
        cv::resize(from(cv::Rect(0, 0, half.width * 2, half.height * 2)), to, half, 0, 0,
                   cv::INTER_AREA);
        return to;
    }
    cv::Mat strip;
    for (int row = 0; row < half.height; row += kStripRows / 2) {
        const int rows = std::min(kStripRows / 2, half.height - row);
        cv::cvtColor(from(cv::Rect(0, row * 2, half.width * 2, rows * 2)), strip,
                     cv::COLOR_RGBA2mRGBA);
        cv::Mat part = to.rowRange(row, row + rows);
        cv::resize(strip, part, part.size(), 0, 0, cv::INTER_AREA);
    }
    return to;
}

// The picture's pixels in a rectangle, premultiplied where they carry alpha.
cv::Mat Crop(const cv::Mat& level, const cv::Rect& rect, bool premultiply)
{
    if (!premultiply)
        return level(rect);
    cv::Mat crop;
    cv::cvtColor(level(rect), crop, cv::COLOR_RGBA2mRGBA);
    return crop;
}

// Indices, for each target pixel along one axis, of the picture pixel its centre falls in.
std::vector<int> NearestIndices(int count, double origin, double scale, int first, int limit)
{
    std::vector<int> indices(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int index = static_cast<int>(std::floor(origin + (i + 0.5) / scale));
        indices[static_cast<std::size_t>(i)] = std::clamp(index, 0, limit - 1) - first;
    }
    return indices;
}

void RenderNearest(const cv::Mat& level, bool premultiply, const PaneView& view, double scale,
                   cv::Mat& target)
{
    const std::vector<int> cols = NearestIndices(target.cols, view.OriginX(), scale, 0, level.cols);
    const std::vector<int> rows = NearestIndices(target.rows, view.OriginY(), scale, 0, level.rows);
    const cv::Rect used(cols.front(), rows.front(), cols.back() - cols.front() + 1,
                        rows.back() - rows.front() + 1);
    const cv::Mat crop = Crop(level, used, premultiply);
    const std::size_t pixelBytes = crop.elemSize();
    for (int y = 0; y < target.rows; ++y) {
        const uchar* from = crop.ptr(rows[static_cast<std::size_t>(y)] - used.y);
        uchar* to = target.ptr(y);
        for (int x = 0; x < target.cols; ++x, to += pixelBytes)
            std::copy_n(from + (cols[static_cast<std::size_t>(x)] - used.x) * pixelBytes,
                        pixelBytes, to);
    }
}

// The part of a level that a view starting at (u0, v0) level pixels and spanning 'span'
// level pixels needs, with 'margin' pixels around it for interpolation.
cv::Rect NeededRect(const cv::Mat& level, double u0, double v0, cv::Size2d span, int margin)
{
    const int x0 = std::clamp(static_cast<int>(std::floor(u0)) - margin, 0, level.cols - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(v0)) - margin, 0, level.rows - 1);
    const int x1 =
        std::clamp(static_cast<int>(std::ceil(u0 + span.width)) + margin, x0 + 1, level.cols);
    const int y1 =
        std::clamp(static_cast<int>(std::ceil(v0 + span.height)) + margin, y0 + 1, level.rows);
    return {x0, y0, x1 - x0, y1 - y0};
}

void RenderLinear(const cv::Mat& level, bool premultiply, const PaneView& view, double scale,
                  cv::Mat& target)
{
    const cv::Size2d span(target.cols / scale, target.rows / scale);
    const cv::Rect used = NeededRect(level, view.OriginX(), view.OriginY(), span, 1);
    const cv::Mat crop = Crop(level, used, premultiply);
    // Target pixel centres back to crop pixel centres.
    const double map[] = {1 / scale, 0,         view.OriginX() + 0.5 / scale - 0.5 - used.x,
                          0,         1 / scale, view.OriginY() + 0.5 / scale - 0.5 - used.y};
    cv::warpAffine(crop, target, cv::Mat(2, 3, CV_64F, const_cast<double*>(map)), target.size(),
                   cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
}

// Below 1 : 1: the level at most twice as fine as the screen, area-averaged down to it. The
// scaled region is placed to the nearest target pixel.
void RenderArea(PicturePyramid& pyramid, bool alpha, const PaneView& view, double scale,
                cv::Mat& target)
{
    const int wanted = static_cast<int>(std::floor(std::log2(1 / scale)));
    const cv::Mat& level = pyramid.Level(wanted);
    const int index = std::min(wanted, pyramid.LevelCount() - 1);
    const double factor = std::ldexp(1.0, index);
    const double ratio = scale * factor; // target pixels per level pixel, at most 1
    const double u0 = view.OriginX() / factor;
    const double v0 = view.OriginY() / factor;
    const cv::Rect used =
        NeededRect(level, u0, v0, cv::Size2d(target.cols / ratio, target.rows / ratio), 0);
    const cv::Mat crop = Crop(level, used, alpha && index == 0);
    const cv::Size size(std::max(1, static_cast<int>(std::lround(used.width * ratio))),
                        std::max(1, static_cast<int>(std::lround(used.height * ratio))));
    cv::Mat scaled;
    cv::resize(crop, scaled, size, 0, 0, cv::INTER_AREA);

    // Where the scaled region's corner falls in the target; the far edges are repeated where
    // rounding leaves a pixel uncovered.
    const int dx = static_cast<int>(std::lround((used.x - u0) * ratio));
    const int dy = static_cast<int>(std::lround((used.y - v0) * ratio));
    cv::Mat padded;
    cv::copyMakeBorder(scaled, padded, std::max(0, dy),
                       std::max(0, target.rows - (dy + scaled.rows)), std::max(0, dx),
                       std::max(0, target.cols - (dx + scaled.cols)), cv::BORDER_REPLICATE);
    padded(cv::Rect(std::max(0, -dx), std::max(0, -dy), target.cols, target.rows)).copyTo(target);
}

} // namespace

void PicturePyramid::Reset(const cv::Mat& picture)
{
    m_levels.clear();
    if (!picture.empty())
        m_levels.push_back(picture);
}

const cv::Mat& PicturePyramid::Level(int level)
{
    const bool alpha = Channels() == 4;
    while (level >= LevelCount() && m_levels.back().cols >= 2 && m_levels.back().rows >= 2)
        m_levels.push_back(Halve(m_levels.back(), alpha && m_levels.size() == 1));
    return m_levels[static_cast<std::size_t>(std::clamp(level, 0, LevelCount() - 1))];
}

std::size_t PicturePyramid::ReducedBytes() const
{
    std::size_t bytes = 0;
    for (std::size_t i = 1; i < m_levels.size(); ++i)
        bytes += m_levels[i].total() * m_levels[i].elemSize();
    return bytes;
}

void RenderZoomed(PicturePyramid& pyramid, const PaneView& view, double ratio, cv::Mat& target)
{
    if (pyramid.IsEmpty() || target.empty())
        return;
    const double scale = view.ScaleX() * ratio; // target pixels per picture pixel
    const bool alpha = pyramid.Channels() == 4;
    if (scale >= kCrispScale)
        RenderNearest(pyramid.Level(0), alpha, view, scale, target);
    else if (scale >= 1)
        RenderLinear(pyramid.Level(0), alpha, view, scale, target);
    else
        RenderArea(pyramid, alpha, view, scale, target);
}

} // namespace winsys
