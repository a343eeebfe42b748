// The histogram comparison window's redraw after a command: the statistics of the opened
// picture and of the right pane's picture (both histograms, the figures, the transfer curve
// from the pixel pairs), then the whole window painted offscreen at 900 x 640 (QWidget::grab),
// through the same host the main dialog uses, which keeps the opened picture's grey levels
// between commands; after an open it converts them first. "Statistics alone" is the pure
// function on both pictures; next to it, the bare library work it stands for on one core:
// cv::cvtColor of both pictures and cv::calcHist of each (no pairs, no curve). Before timing,
// the histograms are checked against cv::calcHist.
//
//   bench_compare [repetitions=5] [megapixels...=12 100]
#include "bench/BenchPictures.h"
#include "bench/Timing.h"
#include "charts/HistogramCompareWindow.h"
#include "imaging/GreyStatistics.h"
#include "imaging/ImageProcessor.h"
#include "mainwnd/CompareWindowHost.h"
#include "picture/PictureMat.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <opencv2/imgproc.hpp>

namespace {

cv::Mat CalcHist(const cv::Mat& image)
{
    cv::Mat grey = image;
    if (image.channels() == 3)
        cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
    const int channels[] = {0}, sizes[] = {256};
    const float range[] = {0, 256};
    const float* ranges[] = {range};
    cv::Mat hist;
    cv::calcHist(&grey, 1, channels, cv::Mat(), hist, 1, sizes, ranges);
    return hist;
}

void CheckAgainstCalcHist(const imaging::GreySummary& s, const cv::Mat& image, const char* what)
{
    const cv::Mat hist = CalcHist(image);
    for (int level = 0; level < 256; ++level)
        if (static_cast<double>(s.histogram[level]) != hist.at<float>(level)) {
            std::fprintf(stderr, "%s: level %d counted %llu, cv::calcHist %g\n", what, level,
                         static_cast<unsigned long long>(s.histogram[level]),
                         hist.at<float>(level));
            std::exit(1);
        }
}

struct Case
{
    const char* name;
    cv::Mat result;
};

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const bench::RunArguments args = bench::ParseRunArguments(argc, argv);
    ImageProcessor processor;

    std::printf("| pictures | result | redraw after a command (ms) | after an open (ms) | "
                "statistics alone (ms) | paint (ms) | cvtColor + calcHist, 1 core (ms) |\n"
                "|---|---|---:|---:|---:|---:|---:|\n");
    for (const int megapixels : args.megapixels) {
        const cv::Size size = bench::PhotoSize(megapixels);
        const cv::Mat source = bench::NoisyPhoto(size.width, size.height, 7);
        const std::vector<Case> cases = {
            {"equalized (grey)", processor.HistogramEqualization(source)},
            {"mean filter (colour)", processor.MeanFilter(source, 5)},
        };
        for (const Case& c : cases) {
            const imaging::GreyComparison check = imaging::CompareGreyLevels(source, c.result);
            CheckAgainstCalcHist(check.source, source, "source");
            CheckAgainstCalcHist(check.result, c.result, c.name);

            const picture::Picture shown =
                picture::Picture::FromPixels(picture::SharedViewOf(picture::ReadOnlyMat(c.result)));
            mainwnd::CompareWindowHost host;
            host.Show(nullptr, source, shown);
            host.Window()->resize(900, 640);
            std::vector<double> redraw, afterOpen, statistics, paint, reference;
            for (int i = 0; i < args.repetitions; ++i) {
                redraw.push_back(bench::MillisecondsOf([&] {
                    host.Update(source, shown);
                    host.Window()->grab();
                }));
                afterOpen.push_back(bench::MillisecondsOf([&] {
                    host.ForgetSource();
                    host.Update(source, shown);
                    host.Window()->grab();
                }));
                statistics.push_back(
                    bench::MillisecondsOf([&] { imaging::CompareGreyLevels(source, c.result); }));
                paint.push_back(bench::MillisecondsOf([&] { host.Window()->grab(); }));
                const int threads = cv::getNumThreads();
                cv::setNumThreads(1);
                reference.push_back(bench::MillisecondsOf([&] {
                    CalcHist(source);
                    CalcHist(c.result);
                }));
                cv::setNumThreads(threads);
            }
            std::printf("| %d MP | %s | %.1f | %.1f | %.1f | %.1f | %.1f |\n", megapixels, c.name,
                        bench::Median(redraw), bench::Median(afterOpen), bench::Median(statistics),
                        bench::Median(paint), bench::Median(reference));
            std::fflush(stdout);
        }
    }
    return 0;
}
