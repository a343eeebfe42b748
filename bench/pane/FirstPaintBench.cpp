// The pane's first paint after a new picture, at 12 MP and 100 MP: the picture handed to the
// pane and the synchronous repaint of the control (offscreen), next to the scaling that paint
// needs (the picture reduced to the pane) timed alone, and a repaint of the same picture.
// Two pictures take turns, so that every round shows a new one. Medians of 5 (and the worst),
// in ms, as a Markdown table.
#include "bench/BenchPictures.h"
#include "panes/Pane.h"
#include "panes/PaneScaling.h"
#include "panes/PaneWidget.h"
#include "picture/Picture.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPaneWidth = 440, kPaneHeight = 460, kRounds = 5;

double Ms(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string Figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.1f / %.1f", ms[ms.size() / 2], ms.back());
    return text;
}

picture::Picture PictureOf(const cv::Mat& image)
{
    return picture::Picture::FromPixels(
        {image.cols, image.rows, image.channels(), image.data, image.step[0]});
}

void Measure(const char* name, const cv::Mat& first, const cv::Mat& second, bool settle)
{
    const picture::Picture pictures[] = {PictureOf(first), PictureOf(second)};
    QWidget window;
    window.resize(kPaneWidth + 20, kPaneHeight + 20);
    auto* widget = new panes::PaneWidget(&window);
    widget->setGeometry(10, 10, kPaneWidth, kPaneHeight);
    panes::Pane pane;
    pane.Attach(widget);
    window.show();
    QApplication::processEvents();

    std::vector<double> scaling, paint, repaint;
    for (int round = 0; round < kRounds + 1; ++round) {
        const picture::Picture& picture = pictures[round % 2];
        const double scaled =
            Ms([&] { panes::ScaleToSize(picture.Image(), QSize(kPaneWidth, kPaneHeight)); });
        const double painted = Ms([&] {
            pane.Draw(picture);
            widget->repaint();
        });
        const double again = Ms([&] { widget->repaint(); });
        if (round == 0)
            continue; // the first round also warms the thread pool and the caches
        scaling.push_back(scaled);
        paint.push_back(painted);
        repaint.push_back(again);
        // What follows the paint in the program (idle time until the next command).
        for (int i = 0; settle && i < 20; ++i) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::printf("| %s | %s | %s | %s |\n", name, Figures(scaling).c_str(), Figures(paint).c_str(),
                Figures(repaint).c_str());
    std::fflush(stdout);
}

} // namespace

// "12" measures 12 MP only; "nosettle" hands in the next picture at once.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    bool only12 = false, settle = true;
    for (int i = 1; i < argc; ++i) {
        only12 |= std::string(argv[i]) == "12";
        settle &= std::string(argv[i]) != "nosettle";
    }
    std::printf(
        "| picture | scaling alone (ms) | new picture: first paint (ms) | repaint (ms) |\n");
    std::printf("|---|---:|---:|---:|\n");
    const cv::Mat a = bench::PlasmaPicture(4000, 3000, 7);
    const cv::Mat b = bench::PlasmaPicture(4000, 3000, 8);
    Measure("12 MP (4000 × 3000)", a, b, settle);
    if (only12)
        return 0;
    cv::Mat hundredA, hundredB;
    cv::resize(a, hundredA, cv::Size(11547, 8660), 0, 0, cv::INTER_CUBIC);
    cv::resize(b, hundredB, cv::Size(11547, 8660), 0, 0, cv::INTER_CUBIC);
    Measure("100 MP (11547 × 8660)", hundredA, hundredB, settle);
    return 0;
}
