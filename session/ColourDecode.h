// OpenCV's colour decode of a picture file's bytes, as the commands take their source.
#pragma once

#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

namespace session {

// cv::imdecode in colour of a whole file's bytes, with every failure (unreadable data, a
// refused header, no memory) turned into an empty matrix.
cv::Mat DecodeColourImage(const std::vector<std::uint8_t>& bytes);

} // namespace session
