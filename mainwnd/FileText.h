// Small helpers on image files and their names, shared by opening, saving and the result file.
#pragma once

#include "fileio/PathText.h"

#include <cstdint>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace mainwnd {

// cv::imdecode in colour of a whole file's bytes, with every failure (unreadable data, a
// refused header, no memory) turned into an empty matrix.
cv::Mat DecodeColourImage(const std::vector<std::uint8_t>& bytes);

// The file name of a path ("a/b.png" → "b.png"), and its extension with the dot (".png"),
// empty when the name has none.
using fileio::FileNameOf;
std::string ExtensionOf(const std::string& path);

} // namespace mainwnd
