// Pictures that the benchmarks make for themselves.
#pragma once

#include <opencv2/core.hpp>

namespace bench {

// A natural-looking colour picture (BGR, 8-bit): plasma-like noise summed over several
// scales, so it has large soft areas, edges at every scale and some fine grain.
cv::Mat PlasmaPicture(int cols, int rows, unsigned seed);

// A photograph as a camera gives it: a plasma picture of at most 12 MP, enlarged to the size
// asked for, with Gaussian sensor noise (sigma 3 grey levels) on every pixel. The noise is
// what makes PNG files of photographs large and slow to write.
cv::Mat NoisyPhoto(int cols, int rows, unsigned seed);

// The photograph of the screen benchmarks, before its JPEG: soft plasma shapes made at a
// quarter of the size and enlarged, plus heavier sensor noise (sigma 8) on every pixel.
cv::Mat CameraPhoto(int cols, int rows, unsigned seed);

// The usual sizes: 4000 x 3000 (12 MP) and 11547 x 8660 (100 MP).
cv::Size PhotoSize(int megapixels);

} // namespace bench
