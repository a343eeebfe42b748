// A photo-like JPEG of a given size for the screen benchmarks (bench::CameraPhoto), so the
// PNG encoder and the decoders meet what a camera gives them.
#include "bench/BenchPictures.h"

#include <cstdio>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_make_photo WIDTH HEIGHT SEED OUT.jpg\n");
        return 2;
    }
    const int width = std::stoi(argv[1]), height = std::stoi(argv[2]);
    const unsigned seed = static_cast<unsigned>(std::stoul(argv[3]));
    const cv::Mat photo = bench::CameraPhoto(width, height, seed);
    if (!cv::imwrite(argv[4], photo, std::vector<int>{cv::IMWRITE_JPEG_QUALITY, 95})) {
        std::fprintf(stderr, "cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
