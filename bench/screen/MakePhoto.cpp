// A photo-like JPEG of a given size for the screen benchmarks: soft plasma shapes made at a
// quarter of the size and enlarged, plus sensor noise on every pixel, so the PNG encoder and
// the decoders meet what a camera gives them.
#include "bench/BenchPictures.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_make_photo WIDTH HEIGHT SEED OUT.jpg\n");
        return 2;
    }
    const int width = std::stoi(argv[1]), height = std::stoi(argv[2]);
    const unsigned seed = static_cast<unsigned>(std::stoul(argv[3]));
    cv::Mat photo;
    cv::resize(bench::PlasmaPicture(std::max(1, width / 4), std::max(1, height / 4), seed), photo,
               cv::Size(width, height), 0, 0, cv::INTER_CUBIC);
    // Noise band by band, to keep the memory of a 100 MP picture small.
    cv::RNG rng(seed + 1);
    for (int top = 0; top < height; top += 256) {
        cv::Mat band = photo.rowRange(top, std::min(height, top + 256)), noise, sum;
        noise.create(band.size(), CV_16SC3);
        rng.fill(noise, cv::RNG::NORMAL, 0, 8);
        band.convertTo(sum, CV_16SC3);
        sum += noise;
        sum.convertTo(band, CV_8UC3);
    }
    if (!cv::imwrite(argv[4], photo, std::vector<int>{cv::IMWRITE_JPEG_QUALITY, 95})) {
        std::fprintf(stderr, "cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
