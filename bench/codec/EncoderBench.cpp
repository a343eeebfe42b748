// The parallel PNG encoder against cv::imencode(".png") with OpenCV's defaults, on the same
// noisy photograph, grey and colour, 12 and 100 MP: medians of the two times, interleaved
// run by run, their ratio, and the ratio of the file sizes. Prints a Markdown table.
//
//   bench_encoder [repetitions=5] [megapixels...=12 100]
#include "bench/BenchPictures.h"
#include "bench/Timing.h"
#include "codec/PngEncoder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

struct Row
{
    std::string picture;
    double ours, opencv;
    std::size_t oursBytes, opencvBytes;
};

bool Decodes(const std::vector<unsigned char>& png, const cv::Mat& picture)
{
    const cv::Mat decoded = cv::imdecode(png, cv::IMREAD_UNCHANGED);
    return decoded.size() == picture.size() && decoded.type() == picture.type() &&
           cv::norm(decoded.reshape(1), picture.reshape(1), cv::NORM_INF) == 0.0;
}

Row Measure(const std::string& name, const cv::Mat& picture, int repetitions)
{
    std::vector<unsigned char> ours, opencv;
    std::vector<double> oursMs, opencvMs;
    for (int i = 0; i < repetitions; ++i) {
        oursMs.push_back(bench::MillisecondsOf([&] { ours = codec::EncodePng(picture); }));
        opencvMs.push_back(bench::MillisecondsOf([&] { cv::imencode(".png", picture, opencv); }));
    }
    if (!Decodes(ours, picture)) {
        std::fprintf(stderr, "%s: our file does not decode to the picture\n", name.c_str());
        std::exit(EXIT_FAILURE);
    }
    return {name, bench::Median(oursMs), bench::Median(opencvMs), ours.size(), opencv.size()};
}

} // namespace

int main(int argc, char** argv)
{
    const bench::RunArguments arguments = bench::ParseRunArguments(argc, argv);
    const int repetitions = arguments.repetitions;

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const double target = 1.6 / std::min(cores, 8u);
    std::vector<Row> rows;
    for (int megapixels : arguments.megapixels) {
        const cv::Size size = bench::PhotoSize(megapixels);
        const cv::Mat colour = bench::NoisyPhoto(size.width, size.height, 1);
        cv::Mat grey;
        cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
        const std::string mp = std::to_string(megapixels) + " MP ";
        rows.push_back(Measure(mp + "grey", grey, repetitions));
        rows.push_back(Measure(mp + "colour", colour, repetitions));
    }

    std::printf("%u cores, %d OpenCV threads, medians of %d\n\n", cores, cv::getNumThreads(),
                repetitions);
    std::printf("| picture | ours (ms) | cv::imencode (ms) | ratio | target | ours (MB) | "
                "OpenCV's (MB) | size ratio |\n|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Row& r : rows)
        std::printf("| %s | %.1f | %.1f | %.3f | ≤ %.2f | %.1f | %.1f | %.3f |\n",
                    r.picture.c_str(), r.ours, r.opencv, r.ours / r.opencv, target,
                    r.oursBytes / 1e6, r.opencvBytes / 1e6,
                    static_cast<double>(r.oursBytes) / r.opencvBytes);
    return 0;
}
