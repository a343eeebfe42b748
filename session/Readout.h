// The readout beside the pointer: a pixel's coordinates and its values in the opened
// picture and in the last result, e.g. "x 12, y 7 · 原图 R 182 G 140 B 97 · 结果 151".
#pragma once

#include <string>

#include <opencv2/core.hpp>

namespace session {

// A picture that is null, empty or does not hold the pixel is left out. A grey source (one
// channel) reads "灰度 83". While the right pane
// shows the difference, 'compared' is the source the result is compared with: the readout
// adds the pixel's |result − source|, unstretched.
std::string ReadoutText(int x, int y, const cv::Mat* source, const cv::Mat* result,
                        const cv::Mat* compared = nullptr);

} // namespace session
