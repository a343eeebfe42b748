// Small helpers on image files and their names, shared by opening, saving and the result file.
#pragma once

#include <string>

#include <opencv2/core.hpp>

// cv::imread in colour, with every failure (an unreadable file, a refused header, no memory)
// turned into an empty matrix.
cv::Mat ReadColourImage(const std::string& path);

// The file name of a path ("a/b.png" → "b.png"), and its extension with the dot (".png"),
// empty when the name has none.
std::string FileNameOf(const std::string& path);
std::string ExtensionOf(const std::string& path);
