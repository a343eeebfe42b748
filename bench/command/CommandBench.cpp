// The whole command, guard to redraw, through the real flow, next to the sum of the parts
// it cannot avoid: the operation, PNG encoding, writing the file, decoding it again and
// scaling it to the pane.
//
// The window operations are replaced by substitutes; the redraw still decodes "result.png"
// and scales it to a 500 × 440 pane, as the real pane does when it paints.
#include "BenchPictures.h"
#include "LumivexDlg.h"
#include "Picture.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <QImage>
#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>

namespace {

constexpr int kPaneWidth = 500, kPaneHeight = 440;

QImage ScaleToPane(const QImage& image)
{
    return image.scaled(kPaneWidth, kPaneHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

class BenchDialog : public CLumivexDlg
{
public:
    explicit BenchDialog(const cv::Mat& source)
    {
        m_srcImage = source;
        m_isLoaded = true;
    }
    void Run(int command) { OnCommand(command); }
    QImage shown;
    int failures = 0;

protected:
    void ShowMessage(const std::string&, const std::string&) override { ++failures; }
    int RunParameterDialog(winsys::Dialog&) override { return IDOK; }
    void ShowResultImage() override
    {
        shown = ScaleToPane(winsys::Picture::Load("result.png").Image());
    }
};

struct Command
{
    int id;
    cv::Mat (*operation)(const cv::Mat&);
};

cv::Mat Gray(const cv::Mat& source)
{
    return ImageProcessor().ConvertToGray(source);
}

cv::Mat Gaussian(const cv::Mat& source)
{
    return ImageProcessor().GaussianFilter(source, 5, 2.0);
}

const Command kCommands[] = {{ID_RGB_TO_GRAY, Gray}, {ID_GAUSSIAN_FILTER, Gaussian}};

const cv::Mat& Source(int megapixels)
{
    static const cv::Mat small = bench::PlasmaPicture(1155, 866, 1),
                         large = bench::PlasmaPicture(4000, 3000, 1);
    return megapixels == 1 ? small : large;
}

void WholeCommand(benchmark::State& state)
{
    const Command& command = kCommands[state.range(0)];
    BenchDialog dlg(Source(static_cast<int>(state.range(1))));
    for (auto _ : state)
        dlg.Run(command.id);
    if (dlg.failures || dlg.shown.isNull())
        state.SkipWithError("the command failed");
}

void SumOfParts(benchmark::State& state)
{
    const Command& command = kCommands[state.range(0)];
    const cv::Mat& source = Source(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const cv::Mat result = command.operation(source);
        std::vector<uchar> png;
        cv::imencode(".png", result, png, std::vector<int>());
        {
            std::ofstream out("parts.png", std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(png.data()),
                      static_cast<std::streamsize>(png.size()));
        }
        QImage decoded("parts.png");
        benchmark::DoNotOptimize(ScaleToPane(decoded));
    }
    std::remove("parts.png");
}

void Arguments(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"command", "MP"});
    for (int command = 0; command < 2; ++command)
        for (int mp : {1, 12})
            b->Args({command, mp});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(WholeCommand)->Apply(Arguments);
BENCHMARK(SumOfParts)->Apply(Arguments);

} // namespace

BENCHMARK_MAIN();
