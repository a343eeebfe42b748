// A second reader of the PNG files we write, made only of zlib's inflate and plain loops:
// the chunks' CRCs, one zlib stream over the IDAT chunks (its Adler-32 included), and the
// rows unfiltered by the book. It reads 8-bit grey and RGB without interlacing, no more.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace testsupport {

// The picture in OpenCV's order (BGR for colour), or nothing with 'why' set.
std::optional<cv::Mat> InflatePng(const std::vector<unsigned char>& png, std::string* why);

} // namespace testsupport
