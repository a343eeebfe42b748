// Reducing a picture by averaging areas, in bands of rows on all cores.
#pragma once

#include <opencv2/core.hpp>

namespace panes {

// 8-bit pixels (1 to 4 channels) reduced to a size no larger than theirs along either axis:
// each target pixel is the mean of the source area it covers, the source pixels cut by its
// edges weighted by the share they contribute. An axis of equal size is copied.
cv::Mat AreaReduce(const cv::Mat& source, const cv::Size& target);

} // namespace panes
