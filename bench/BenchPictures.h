// Pictures that the benchmarks make for themselves.
#pragma once

#include <opencv2/core.hpp>

namespace bench {

// A natural-looking colour picture (BGR, 8-bit): plasma-like noise summed over several
// scales, so it has large soft areas, edges at every scale and some fine grain.
cv::Mat PlasmaPicture(int cols, int rows, unsigned seed);

} // namespace bench
