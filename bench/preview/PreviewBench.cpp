// The live preview, from the keystroke to the right pane: the value's request to the preview
// worker, its computation on the worker's thread, the delivery to the GUI thread and the
// synchronous repaint of the pane control (offscreen), at 12 MP and 100 MP. Also the time the
// GUI thread spends per keystroke (the request, then the draw of its result), and a burst of
// typing at 8 keys a second: from the last key to the pane showing its value. Prints Markdown.
#include "bench/BenchPictures.h"
#include "imaging/ImageProcessor.h"
#include "mainwnd/PreviewWorker.h"
#include "panes/Pane.h"
#include "panes/PaneWidget.h"
#include "picture/PictureMat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Worst(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

struct Command
{
    const char* name;
    // The operation for the i-th value typed (values differ, as typing gives them).
    std::function<cv::Mat(ImageProcessor&, const cv::Mat&, int)> run;
};

const Command kCommands[] = {
    {"gamma",
     [](ImageProcessor& p, const cv::Mat& s, int i) { return p.GammaTransform(s, 0.5 + 0.1 * i); }},
    {"linear",
     [](ImageProcessor& p, const cv::Mat& s, int i) { return p.LinearTransform(s, 1.2, -30 + i); }},
    {"log", [](ImageProcessor& p, const cv::Mat& s, int i) { return p.LogTransform(s, 40 + i); }},
    {"fixed threshold",
     [](ImageProcessor& p, const cv::Mat& s, int i) { return p.FixedThreshold(s, 100 + i); }},
    {"region growing", [](ImageProcessor& p, const cv::Mat& s,
                          int i) { return p.RegionGrowing(s, 100, 100, 60 + i); }},
    {"erosion n = 1", [](ImageProcessor& p, const cv::Mat& s, int) { return p.Erosion(s, 1); }},
    {"erosion n = 3", [](ImageProcessor& p, const cv::Mat& s, int) { return p.Erosion(s, 3); }},
    {"erosion n = 5", [](ImageProcessor& p, const cv::Mat& s, int) { return p.Erosion(s, 5); }},
    {"dilation n = 5", [](ImageProcessor& p, const cv::Mat& s, int) { return p.Dilation(s, 5); }},
};

// The right pane in a window, with a preview worker drawing into it as the main window's does.
class PreviewPane
{
public:
    PreviewPane()
    {
        m_window.resize(460, 480);
        m_widget->setGeometry(10, 10, 440, 460);
        m_pane.Attach(m_widget);
        m_window.show();
        QApplication::processEvents();
    }

    // One keystroke: the request, then events until its result is on the screen.
    void Request(const Command& command, const cv::Mat& source, int value)
    {
        const auto start = Clock::now();
        m_worker.Request([&command, source, value, this] {
            ImageProcessor processor;
            cv::Mat result = command.run(processor, source, value);
            std::lock_guard<std::mutex> hold(m_lock);
            m_valueOf[result.data] = value;
            return result;
        });
        requestMs.push_back(MsSince(start));
    }

    void WaitIdle()
    {
        while (m_worker.Busy())
            QApplication::processEvents(QEventLoop::AllEvents, 1);
    }

    int Shown() const { return m_shown; }

    std::vector<double> requestMs; // GUI thread: the request
    std::vector<double> drawMs;    // GUI thread: the draw and repaint of a result

private:
    void Deliver(const cv::Mat& result)
    {
        const auto start = Clock::now();
        m_pane.Draw(
            picture::Picture::FromPixels(picture::SharedViewOf(picture::ReadOnlyMat(result))));
        m_widget->repaint();
        drawMs.push_back(MsSince(start));
        std::lock_guard<std::mutex> hold(m_lock);
        m_shown = m_valueOf[result.data];
        m_valueOf.clear();
    }

    QWidget m_window;
    panes::PaneWidget* m_widget = new panes::PaneWidget(&m_window);
    panes::Pane m_pane;
    std::mutex m_lock;
    std::map<const uchar*, int> m_valueOf;
    int m_shown = -1;
    mainwnd::PreviewWorker m_worker{[this](const cv::Mat& result) { Deliver(result); }};
};

void Measure(int megapixels, int repetitions)
{
    const cv::Size size = bench::PhotoSize(megapixels);
    const cv::Mat source = bench::NoisyPhoto(size.width, size.height, 7);
    std::printf("\n### %d MP (%d × %d), medians of %d\n\n", megapixels, size.width, size.height,
                repetitions);
    std::printf("| command | key to pane (ms) | worst (ms) | GUI thread per key: request / draw "
                "(ms) | burst of 8 keys at 8/s: last key to pane (ms) |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (const Command& command : kCommands) {
        PreviewPane pane;
        std::vector<double> keyToPane;
        for (int i = 0; i < repetitions; ++i) {
            const auto start = Clock::now();
            pane.Request(command, source, i);
            pane.WaitIdle();
            keyToPane.push_back(MsSince(start));
        }
        // Typing: a key every 125 ms, events flowing in between as in the dialog.
        auto lastKey = Clock::now();
        for (int i = 0; i < 8; ++i) {
            lastKey = Clock::now();
            pane.Request(command, source, 100 + i);
            while (MsSince(lastKey) < 125 && i < 7)
                QApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        while (pane.Shown() != 107)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        const double burst = MsSince(lastKey);
        pane.WaitIdle();
        std::printf("| %s | %.1f | %.1f | %.3f / %.1f | %.0f |\n", command.name, Median(keyToPane),
                    Worst(keyToPane), Worst(pane.requestMs), Median(pane.drawMs), burst);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::printf("Preview: %u hardware threads\n", std::thread::hardware_concurrency());
    Measure(12, 21);
    if (argc < 2 || std::string(argv[1]) != "--12-only")
        Measure(100, 5);
    return 0;
}
