// A picture's pixels as an OpenCV matrix, read through Picture::Pixel alone, so a test sees
// what any user of the picture sees, whatever the picture keeps inside.
#pragma once

#include "picture/Picture.h"

#include <cstdint>

#include <opencv2/core.hpp>

namespace testsupport {

// 1 channel: grey; 3: BGR; 4: BGRA.
inline cv::Mat PixelsOf(const picture::Picture& picture, int channels)
{
    cv::Mat out(picture.Height(), picture.Width(), CV_8UC(channels));
    for (int y = 0; y < out.rows; ++y) {
        uchar* row = out.ptr(y);
        for (int x = 0; x < out.cols; ++x) {
            const std::uint32_t p = picture.Pixel(x, y);
            const uchar bgra[4] = {uchar(p), uchar(p >> 8), uchar(p >> 16), uchar(p >> 24)};
            for (int c = 0; c < channels; ++c)
                row[x * channels + c] = bgra[c];
        }
    }
    return out;
}

} // namespace testsupport
