// Independent judges of a PNG file that we wrote: OpenCV's decoder, Qt's and pngcheck.
#pragma once

#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

namespace testsupport {

// Whether the file is 8-bit grey for a grey picture or 8-bit RGB for a BGR one, pngcheck
// finds no fault in it (it inflates the data, so the zlib stream and its checksum count), and
// both OpenCV and Qt decode it to exactly the picture.
testing::AssertionResult IsFaithfulPng(const std::vector<unsigned char>& png,
                                       const cv::Mat& picture);

} // namespace testsupport
