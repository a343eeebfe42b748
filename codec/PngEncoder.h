// A PNG encoder that filters and compresses horizontal strips of the picture on all cores.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

namespace codec {

enum class ChannelOrder
{
    Bgr, // OpenCV's order
    Rgb  // the file's order, as Qt keeps 24-bit pictures
};

struct PngOptions
{
    ChannelOrder order = ChannelOrder::Bgr;
    // Strips compressed concurrently; 0 chooses by the picture's size and the worker threads.
    // Never more than the picture has rows.
    int strips = 0;
};

// The bytes of a standard PNG file of an 8-bit picture: grey (1 channel) is written as 8-bit
// grey, colour (3 channels) as 8-bit RGB, every row with the Sub filter, without interlacing.
// Any view works, continuous or not. Throws std::invalid_argument for an empty picture or
// another type, std::runtime_error when compression fails, std::bad_alloc without memory;
// every text is Chinese.
std::vector<unsigned char> EncodePng(const cv::Mat& image, const PngOptions& options = {});

} // namespace codec
