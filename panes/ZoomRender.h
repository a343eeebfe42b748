// Drawing a zoomed view: only the region the pane shows is scaled, from a pyramid of
// reduced copies below 1 : 1, so a repaint costs about the pane's size whatever the
// picture's. Area-averaged below 1 : 1, linear up to 8 screen pixels per picture pixel,
// crisp squares (nearest neighbour) from there on. OpenCV only.
#pragma once

#include "panes/PaneView.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <opencv2/core.hpp>

namespace panes {

// Reduced copies of a picture, made when first asked for: the first a quarter of its size
// along each axis, each further one half of the one before; together they take a twelfth of
// the picture's bytes.
class PicturePyramid
{
public:
    PicturePyramid() = default;
    ~PicturePyramid();
    PicturePyramid(const PicturePyramid&) = delete;
    PicturePyramid& operator=(const PicturePyramid&) = delete;

    // The picture's pixels, shared: 1 (grey), 3 (BGR) or 4 (RGBA, not premultiplied)
    // channels of 8 bits. They must not change while the pyramid refers to them. Copies
    // still being made for the previous picture are abandoned, not waited for.
    void Reset(const cv::Mat& picture);
    // Makes all reduced copies on another thread, so that the first zoomed view finds them
    // ready; Level() waits for them. 'owner' keeps the picture's pixels alive for that
    // thread (unless the matrix owns them): it may run on for a moment after the next
    // Reset() or the pyramid's end, which only tell it to stop.
    // When no thread can be started, the copies are made as views first need them.
    using Start = void (*)(std::function<void()> work);
    static void Detached(std::function<void()> work); // a std::thread of its own, detached
    void PrepareInBackground(std::shared_ptr<const void> owner = nullptr, Start start = Detached);
    bool IsPreparing() const { return m_job != nullptr; }
    bool IsEmpty() const { return m_levels.empty(); }
    int Channels() const { return IsEmpty() ? 0 : m_levels[0].channels(); }

    // Level 0 is the picture; level n > 0 averages Factor(n) x Factor(n) of its pixels into
    // one (colour premultiplied by alpha). A level beyond the coarsest gives the coarsest.
    const cv::Mat& Level(int level);
    static int Factor(int level);
    int LevelCount() const { return static_cast<int>(m_levels.size()); }
    // Bytes held by the reduced copies made so far.
    std::size_t ReducedBytes() const;

private:
    struct Job;
    void TakePrepared();
    void Abandon();

    std::vector<cv::Mat> m_levels;
    std::shared_ptr<Job> m_job;
};

// Target pixels per picture pixel, and the picture point at the target's top-left corner.
struct ZoomMapping
{
    double scale = 1;
    double originX = 0;
    double originY = 0;
};

// The zoomed view as 'target' shows it: target's size is the pane's in device pixels
// ('ratio' device pixels per pane pixel); it gets the picture's channels, with alpha
// premultiplied. Throws cv::Exception or std::bad_alloc when memory runs out.
void RenderZoomed(PicturePyramid& pyramid, const PaneView& view, double ratio, cv::Mat& target);
// The same for a part of the view, or one the pane does not fill: target's pixel (0, 0)
// shows the mapping's origin.
void RenderZoomed(PicturePyramid& pyramid, const ZoomMapping& view, cv::Mat& target);

// From this many screen pixels per picture pixel each pixel is a crisp square.
constexpr double kCrispScale = 8.0;

} // namespace panes
