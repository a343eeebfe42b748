// Peak memory of the program's own routines, read from the kernel's high-water mark (VmHWM).
//
//   bench_peak_memory [COMMAND]       one command on a 12 MP picture, above the process as it
//                                     stands with the picture opened (default: the median filter)
//   bench_peak_memory --open FILE     the open of FILE through the program's own open routine
//   bench_peak_memory --session FILE  open FILE, run all fifteen commands, zoom both panes in;
//                                     each step that raised the peak is named
//   bench_peak_memory --op OP MP N    OP (erosion, median or adaptive) with size N on a photo
//                                     of 100 MP (MP >= 100) or else 12 MP, held as the session
//                                     holds its source: what a preview or the command adds,
//                                     and its time
//
// Each prints the peak, the part above the process before the measured step, and the peak
// against the picture's colour bytes (width x height x 3), the figure our targets are set in.
#include "bench/BenchPictures.h"
#include "bench/ProcessStatus.h"
#include "imaging/ImageProcessor.h"
#include "mainwnd/LumivexDlg.h"
#include "panes/PaneWidget.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <QApplication>
#include <opencv2/imgcodecs.hpp>

namespace {

using bench::StatusKb;

void ResetHighWaterMark()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

class QuietDialog : public CLumivexDlg
{
public:
    void Open(const std::string& path) { OpenImage(path); } // the program's own open
    void Run(int command) { OnCommand(command); }
    double ColourMb() const { return m_srcImage.total() * 3 / 1048576.0; }

    // Both panes on widgets of the main window's pane size, painted as the window would be.
    void ShowPanes()
    {
        m_srcWidget = std::make_unique<panes::PaneWidget>();
        m_dstWidget = std::make_unique<panes::PaneWidget>();
        for (auto* widget : {m_srcWidget.get(), m_dstWidget.get()})
            widget->resize(500, 440);
        m_srcPicture.Attach(m_srcWidget.get());
        m_dstPicture.Attach(m_dstWidget.get());
    }
    void Paint()
    {
        if (m_srcWidget)
            m_srcWidget->grab(), m_dstWidget->grab();
    }
    ~QuietDialog() override
    {
        if (m_srcWidget)
            m_srcPicture.Detach(), m_dstPicture.Detach();
    }

protected:
    void ShowMessage(const std::string& text, const std::string&) override
    {
        std::cerr << text << "\n";
    }
    int RunParameterDialog(winsys::Dialog&) override { return IDOK; }

private:
    std::unique_ptr<panes::PaneWidget> m_srcWidget, m_dstWidget;
};

void Report(const char* what, long beforeKb, double colourMb)
{
    const long peak = StatusKb("VmHWM");
    std::printf("%s: before %.1f MB, peak %.1f MB (%.2f x the colour bytes, %.1f MB), "
                "above before %.1f MB (%.2f x)\n",
                what, beforeKb / 1024.0, peak / 1024.0, peak / 1024.0 / colourMb, colourMb,
                (peak - beforeKb) / 1024.0, (peak - beforeKb) / 1024.0 / colourMb);
}

const int kCommands[] = {ID_RGB_TO_GRAY,    ID_HIST_EQUALIZE,   ID_LINEAR_TRANSFORM,
                         ID_LOG_TRANSFORM,  ID_GAMMA_TRANSFORM, ID_EROSION,
                         ID_DILATION,       ID_FIXED_THRESHOLD, ID_ADAPTIVE_THRESHOLD,
                         ID_REGION_GROWING, ID_SOBEL,           ID_CANNY,
                         ID_MEAN_FILTER,    ID_MEDIAN_FILTER,   ID_GAUSSIAN_FILTER};

int OneCommand(int command)
{
    cv::Mat picture = bench::PlasmaPicture(4000, 3000, 1);
    cv::imwrite("peak-source.png", picture);
    picture.release();
    QuietDialog dlg;
    dlg.Open("peak-source.png");
    std::remove("peak-source.png");
    ResetHighWaterMark();
    const long idle = StatusKb("VmRSS");
    dlg.Run(command);
    Report(("command " + std::to_string(command)).c_str(), idle, dlg.ColourMb());
    return 0;
}

int OpenOnly(const std::string& path)
{
    QuietDialog dlg;
    ResetHighWaterMark();
    const long before = StatusKb("VmRSS");
    dlg.Open(path);
    Report("open", before, dlg.ColourMb());
    return 0;
}

int Session(int argc, char** argv, const std::string& path)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuietDialog dlg;
    dlg.ShowPanes();
    ResetHighWaterMark();
    const long before = StatusKb("VmRSS");
    // Each step that raises the peak is named, so that the largest can be told.
    long peak = 0;
    const auto step = [&peak](const std::string& what) {
        const long now = StatusKb("VmHWM");
        if (now > peak)
            std::printf("  peak %.1f MB after %s (now %.1f MB)\n", now / 1024.0, what.c_str(),
                        StatusKb("VmRSS") / 1024.0);
        peak = std::max(peak, now);
    };
    dlg.Open(path);
    dlg.Paint();
    step("the open");
    for (int command : kCommands) {
        dlg.Run(command);
        dlg.Paint();
        step("command " + std::to_string(command));
    }
    for (int i = 0; i < 4; ++i) {
        dlg.Run(ID_VIEW_ZOOM_IN);
        dlg.Paint();
    }
    step("zooming in");
    Report("session", before, dlg.ColourMb());
    return 0;
}

cv::Mat RunOperation(const std::string& op, const cv::Mat& source, int n)
{
    ImageProcessor processor;
    if (op == "median")
        return processor.MedianFilter(source, n);
    if (op == "adaptive")
        return processor.AdaptiveThreshold(source, n, 10);
    return processor.Erosion(source, n);
}

int Operation(const std::string& op, int megapixels, int n)
{
    const cv::Size size = bench::PhotoSize(megapixels);
    const cv::Mat source = bench::NoisyPhoto(size.width, size.height, 3);
    const double colourMb = source.total() * 3 / 1048576.0;
    ResetHighWaterMark();
    const long before = StatusKb("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    const cv::Mat result = RunOperation(op, source, n);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.0f MP (%d x %d), %s n = %d, %d threads: %.2f s\n", size.area() / 1e6, size.width,
                size.height, op.c_str(), n, cv::getNumThreads(), seconds);
    Report(op.c_str(), before, colourMb);
    // The session's budget: five times the colour bytes, or 1 GiB where that is more.
    std::printf("budget %.1f MB\n", std::max(5 * colourMb, 1024.0));
    return result.empty();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--open") == 0)
        return OpenOnly(argv[2]);
    if (argc > 4 && std::strcmp(argv[1], "--op") == 0)
        return Operation(argv[2], std::stoi(argv[3]), std::stoi(argv[4]));
    if (argc > 2 && std::strcmp(argv[1], "--session") == 0)
        return Session(argc, argv, argv[2]);
    return OneCommand(argc > 1 ? std::stoi(argv[1]) : ID_MEDIAN_FILTER);
}
