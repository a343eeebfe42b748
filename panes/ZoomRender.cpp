#include "panes/ZoomRender.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include <opencv2/imgproc.hpp>

namespace panes {
namespace {

// Rows of a picture with alpha premultiplied at a time, so that no full premultiplied copy
// is needed.
constexpr int kStripRows = 512;

// Set when the copies being made are no longer wanted.
using StopFlag = std::atomic<bool>;

// Smaller by averaging n x n blocks; the last rows and columns that make no whole block are
// left out, so that pixel i of the copy covers pixels n i to n i + n - 1 exactly. In strips of
// whole blocks (the same means as in one piece), so that a stop takes effect soon; an empty
// matrix when stopped.
cv::Mat Reduce(const cv::Mat& from, int n, bool premultiply, const StopFlag* stop = nullptr)
{
    const cv::Size size(from.cols / n, from.rows / n);
    cv::Mat to(size, from.type());
    cv::Mat strip;
    for (int row = 0; row < size.height; row += kStripRows / n) {
        if (stop && stop->load(std::memory_order_relaxed))
            return cv::Mat();
        const int rows = std::min(kStripRows / n, size.height - row);
        const cv::Mat blocks = from(cv::Rect(0, row * n, size.width * n, rows * n));
        if (premultiply)
            cv::cvtColor(blocks, strip, cv::COLOR_RGBA2mRGBA);
        cv::Mat part = to.rowRange(row, row + rows);
        cv::resize(premultiply ? strip : blocks, part, part.size(), 0, 0, cv::INTER_AREA);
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

void RenderNearest(const cv::Mat& level, bool premultiply, const ZoomMapping& view, double scale,
                   cv::Mat& target)
{
    const std::vector<int> cols = NearestIndices(target.cols, view.originX, scale, 0, level.cols);
    const std::vector<int> rows = NearestIndices(target.rows, view.originY, scale, 0, level.rows);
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

void RenderLinear(const cv::Mat& level, bool premultiply, const ZoomMapping& view, double scale,
                  cv::Mat& target)
{
    const cv::Size2d span(target.cols / scale, target.rows / scale);
    const cv::Rect used = NeededRect(level, view.originX, view.originY, span, 1);
    const cv::Mat crop = Crop(level, used, premultiply);
    // Target pixel centres back to crop pixel centres.
    const double map[] = {1 / scale, 0,         view.originX + 0.5 / scale - 0.5 - used.x,
                          0,         1 / scale, view.originY + 0.5 / scale - 0.5 - used.y};
    cv::warpAffine(crop, target, cv::Mat(2, 3, CV_64F, const_cast<double*>(map)), target.size(),
                   cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
}

// Below 1 : 1: the coarsest copy still as fine as the screen, area-averaged down to it. The
// scaled region is placed to the nearest target pixel.
void RenderArea(PicturePyramid& pyramid, bool alpha, const ZoomMapping& view, double scale,
                cv::Mat& target)
{
    int index = 0;
    while (PicturePyramid::Factor(index + 1) <= 1 / scale) {
        pyramid.Level(index + 1);
        if (index + 1 >= pyramid.LevelCount())
            break;
        ++index;
    }
    const cv::Mat& level = pyramid.Level(index);
    const double factor = PicturePyramid::Factor(index);
    double ratio = scale * factor; // target pixels per level pixel, at most 1
    double u0 = view.originX / factor;
    double v0 = view.originY / factor;
    cv::Rect used =
        NeededRect(level, u0, v0, cv::Size2d(target.cols / ratio, target.rows / ratio), 0);
    // More than twice as fine as the screen (from the picture itself): the region's 2 x 2
    // means first, the quick case of area scaling, from whole blocks.
    const bool halve = ratio <= 0.5 && used.width >= 2 && used.height >= 2;
    if (halve) {
        used.width += used.x & 1;
        used.height += used.y & 1;
        used.x &= ~1;
        used.y &= ~1;
    }
    cv::Mat crop = Crop(level, used, alpha && index == 0);
    if (halve) {
        crop = Reduce(crop, 2, false);
        used = cv::Rect(used.x / 2, used.y / 2, crop.cols, crop.rows);
        u0 /= 2;
        v0 /= 2;
        ratio *= 2;
    }
    // By the ratio itself, not by a rounded size, so that the scale is exact across the pane.
    cv::Mat scaled;
    if (used.width * ratio >= 1 && used.height * ratio >= 1)
        cv::resize(crop, scaled, cv::Size(), ratio, ratio, cv::INTER_AREA);
    else
        cv::resize(crop, scaled, cv::Size(1, 1), 0, 0, cv::INTER_AREA);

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

// Every reduced copy, down to the smallest: the first a quarter of the picture along each
// axis (a half-size copy would cost three times the memory of all the others together, and a
// view that would use it reads at most four times the pane's size from the picture itself),
// each further one half of the one before.
void AddReducedCopies(std::vector<cv::Mat>& levels, std::size_t upTo,
                      const StopFlag* stop = nullptr)
{
    const bool alpha = levels[0].channels() == 4;
    while (levels.size() <= upTo) {
        const int n = levels.size() == 1 ? 4 : 2;
        if (levels.back().cols < n || levels.back().rows < n)
            break;
        cv::Mat reduced = Reduce(levels.back(), n, alpha && levels.size() == 1, stop);
        if (reduced.empty())
            break; // stopped
        levels.push_back(std::move(reduced));
    }
}

} // namespace

// The copies made on the other thread, shared with it: the thread may outlive the pyramid.
struct PicturePyramid::Job
{
    StopFlag stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::vector<cv::Mat> levels;
    std::exception_ptr failure;
};

PicturePyramid::~PicturePyramid()
{
    Abandon();
}

void PicturePyramid::Abandon()
{
    if (m_job)
        m_job->stop = true;
    m_job.reset();
}

void PicturePyramid::Reset(const cv::Mat& picture)
{
    Abandon();
    m_levels.clear();
    if (!picture.empty())
        m_levels.push_back(picture);
}

void PicturePyramid::Detached(std::function<void()> work)
{
    std::thread(std::move(work)).detach();
}

void PicturePyramid::PrepareInBackground(std::shared_ptr<const void> owner, Start start)
{
    if (IsEmpty() || LevelCount() > 1 || m_job)
        return;
    auto job = std::make_shared<Job>();
    try {
        start([job, picture = m_levels[0], owner = std::move(owner)]() mutable {
            std::vector<cv::Mat> levels{picture};
            std::exception_ptr failure;
            try {
                AddReducedCopies(levels, SIZE_MAX, &job->stop);
            } catch (...) {
                failure = std::current_exception();
            }
            levels[0] = cv::Mat(); // the pyramid has the picture; the owner may go now
            picture = cv::Mat();
            owner.reset();
            const std::lock_guard<std::mutex> lock(job->mutex);
            job->levels = std::move(levels);
            job->failure = failure;
            job->done = true;
            job->finished.notify_all();
        });
    } catch (const std::system_error&) {
        return; // no thread to be had (the process's limit): Level() makes the copies when asked
    }
    m_job = std::move(job);
}

// A failure on the other thread surfaces here, where a view needs the copies.
void PicturePyramid::TakePrepared()
{
    if (!m_job)
        return;
    const std::shared_ptr<Job> job = std::move(m_job);
    std::unique_lock<std::mutex> lock(job->mutex);
    job->finished.wait(lock, [&job] { return job->done; });
    if (job->failure)
        std::rethrow_exception(job->failure);
    for (std::size_t i = 1; i < job->levels.size(); ++i)
        m_levels.push_back(std::move(job->levels[i]));
}

int PicturePyramid::Factor(int level)
{
    return level <= 0 ? 1 : 2 << level;
}

const cv::Mat& PicturePyramid::Level(int level)
{
    TakePrepared();
    if (!IsEmpty())
        AddReducedCopies(m_levels, static_cast<std::size_t>(std::max(level, 0)));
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
    RenderZoomed(pyramid, {view.ScaleX() * ratio, view.OriginX(), view.OriginY()}, target);
}

void RenderZoomed(PicturePyramid& pyramid, const ZoomMapping& view, cv::Mat& target)
{
    if (pyramid.IsEmpty() || target.empty())
        return;
    const double scale = view.scale;
    const bool alpha = pyramid.Channels() == 4;
    if (scale >= kCrispScale)
        RenderNearest(pyramid.Level(0), alpha, view, scale, target);
    else if (scale >= 1)
        RenderLinear(pyramid.Level(0), alpha, view, scale, target);
    else
        RenderArea(pyramid, alpha, view, scale, target);
}

} // namespace panes
