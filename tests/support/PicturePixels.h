// A picture's pixels as the tests read them: one at a time as 0xAARRGGBB, or all as an OpenCV
// matrix, whatever format the picture keeps inside.
#pragma once

#include "picture/Picture.h"

#include <QImage>

#include <cstdint>

#include <opencv2/core.hpp>

namespace testsupport {

// The pixel at (x, y) as 0xAARRGGBB; 0 outside the picture.
inline std::uint32_t PixelAt(const picture::Picture& picture, int x, int y)
{
    const QImage& image = picture.Image();
    return image.valid(x, y) ? image.pixel(x, y) : 0;
}

inline bool HasAlpha(const picture::Picture& picture)
{
    return picture.Image().hasAlphaChannel();
}

// 1 channel: grey; 3: BGR; 4: BGRA.
inline cv::Mat PixelsOf(const picture::Picture& picture, int channels)
{
    cv::Mat out(picture.Height(), picture.Width(), CV_8UC(channels));
    for (int y = 0; y < out.rows; ++y) {
        uchar* row = out.ptr(y);
        for (int x = 0; x < out.cols; ++x) {
            const std::uint32_t p = PixelAt(picture, x, y);
            const uchar bgra[4] = {uchar(p), uchar(p >> 8), uchar(p >> 16), uchar(p >> 24)};
            for (int c = 0; c < channels; ++c)
                row[x * channels + c] = bgra[c];
        }
    }
    return out;
}

} // namespace testsupport
