// Drawing a zoomed view: only the region the pane shows is scaled, from a pyramid of
// reduced copies below 1 : 1, so a repaint costs about the pane's size whatever the
// picture's. Area-averaged below 1 : 1, linear up to 8 screen pixels per picture pixel,
// crisp squares (nearest neighbour) from there on. OpenCV only.
#pragma once

#include "panes/PaneView.h"

#include <cstddef>
#include <functional>
#include <future>
#include <vector>

#include <opencv2/core.hpp>

namespace panes {

// Reduced copies of a picture, made when first asked for: the first a quarter of its size
// along each axis, each further one half of the one before; together they take a twelfth of
// the picture's bytes.
class PicturePyramid
{
public:
    // The picture's pixels, shared: 1 (grey), 3 (BGR) or 4 (RGBA, not premultiplied)
    // channels of 8 bits. They must not change while the pyramid refers to them.
    void Reset(const cv::Mat& picture);
    // Makes all reduced copies on another thread, so that the first zoomed view finds them
    // ready; Level() waits for them. The picture's pixels must live until then, or until the
    // next Reset() or the pyramid's end, which wait too. When no thread can be started, the
    // copies are made as views first need them.
    using Levels = std::vector<cv::Mat>;
    using Launch = std::future<Levels> (*)(std::function<Levels()> work);
    static std::future<Levels> OnItsOwnThread(std::function<Levels()> work);
    void PrepareInBackground(Launch launch = OnItsOwnThread);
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
    void TakePrepared();

    std::vector<cv::Mat> m_levels;
    std::future<std::vector<cv::Mat>> m_prepared;
};

// The zoomed view as 'target' shows it: target's size is the pane's in device pixels
// ('ratio' device pixels per pane pixel); it gets the picture's channels, with alpha
// premultiplied. Throws cv::Exception or std::bad_alloc when memory runs out.
void RenderZoomed(PicturePyramid& pyramid, const PaneView& view, double ratio, cv::Mat& target);

// From this many screen pixels per picture pixel each pixel is a crisp square.
constexpr double kCrispScale = 8.0;

} // namespace panes
