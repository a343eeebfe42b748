// Repaints of two linked panes while the user zooms, pans and points, at 12 MP and 100 MP:
// each step is the user's action followed by the synchronous repaint of both pane controls
// (offscreen), as the screen would show it. Prints Markdown tables.
#include "bench/BenchPictures.h"
#include "panes/Pane.h"
#include "panes/PaneLink.h"
#include "panes/PaneWidget.h"
#include "panes/ZoomRender.h"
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
using panes::ViewPoint;

constexpr int kPaneWidth = 440, kPaneHeight = 460;
constexpr int kReactionMs = 150;

struct Figures
{
    std::vector<double> ms;

    double Median() const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
    double Worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

picture::Picture PictureOf(const cv::Mat& image)
{
    return picture::Picture::FromPixels(
        {image.cols, image.rows, image.channels(), image.data, image.step[0]});
}

// Two pane controls side by side, linked, as in the main window after "RGB转灰度".
class LinkedPanes
{
public:
    LinkedPanes(const cv::Mat& colour, const cv::Mat& grey)
        : m_colour(PictureOf(colour)), m_grey(PictureOf(grey))
    {
        m_window.resize(2 * kPaneWidth + 30, kPaneHeight + 20);
        m_left->setGeometry(10, 10, kPaneWidth, kPaneHeight);
        m_right->setGeometry(kPaneWidth + 20, 10, kPaneWidth, kPaneHeight);
        m_source.Attach(m_left);
        m_result.Attach(m_right);
        m_link.SetReadoutText([](const panes::ReadoutRequest& at) {
            return "x " + std::to_string(at.x) + ", y " + std::to_string(at.y) +
                   " · 原图 R 182 G 140 B 97 · 结果 151";
        });
        m_window.show();
        QApplication::processEvents();
        Reopen();
    }

    // As after an open and a command: whole views, no reduced copies yet. The window's loop
    // then runs, which starts them on the other thread after the first paint, for as long as
    // a person takes at the least to reach for the wheel once the picture is there.
    void Reopen()
    {
        m_source.Draw(m_colour);
        m_result.Draw(m_grey);
        Repaint();
        const auto until = Clock::now() + std::chrono::milliseconds(kReactionMs);
        while (Clock::now() < until) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The action and the repaint of both panes, in milliseconds.
    double Step(const std::function<void(panes::Pane&)>& action)
    {
        const auto start = Clock::now();
        action(m_source);
        Repaint();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    const panes::PaneView& View() const { return m_source.View(); }
    // What the zoomed views hold besides the pictures, against the pictures' bytes.
    double ExtraMemory() const
    {
        const auto bytes = [](const picture::Picture& p) {
            return double(p.Image().sizeInBytes());
        };
        return double(m_left->ZoomBytes() + m_right->ZoomBytes()) /
               (bytes(m_colour) + bytes(m_grey));
    }

private:
    void Repaint()
    {
        m_left->repaint();
        m_right->repaint();
    }

    picture::Picture m_colour, m_grey;
    QWidget m_window;
    panes::PaneWidget* m_left = new panes::PaneWidget(&m_window);
    panes::PaneWidget* m_right = new panes::PaneWidget(&m_window);
    panes::Pane m_source, m_result;
    panes::PaneLink m_link{m_source, m_result};
};

const ViewPoint kPointer{150.5, 310.5};

void Measure(const char* name, const cv::Mat& colour)
{
    cv::Mat grey;
    cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
    LinkedPanes panes(colour, grey);

    Figures first, steps, pans, points;
    for (int i = 0; i < 5; ++i) {
        panes.Reopen();
        first.ms.push_back(panes.Step([](panes::Pane& p) { p.ZoomIn(kPointer); }));
    }
    int stepsIn = 0;
    double extra = 0;
    for (int pass = 0; pass < 3; ++pass) {
        panes.Reopen();
        for (int count = 0;; ++count) {
            const double before = panes.View().IsWhole() ? 0 : panes.View().ScaleX();
            const double ms = panes.Step([](panes::Pane& p) { p.ZoomIn(kPointer); });
            if (panes.View().ScaleX() == before) {
                stepsIn = count;
                break;
            }
            steps.ms.push_back(ms);
            extra = std::max(extra, panes.ExtraMemory());
            // A few drags and pointer moves at this scale.
            for (int d = 0; d < 4; ++d) {
                const double dx = d % 2 ? 15 : -15;
                pans.ms.push_back(panes.Step([dx](panes::Pane& p) { p.PanBy(dx, -7); }));
                points.ms.push_back(panes.Step([d](panes::Pane& p) {
                    p.PointTo({kPointer.x + 3 * d, kPointer.y});
                }));
            }
        }
        while (!panes.View().IsWhole())
            steps.ms.push_back(panes.Step([](panes::Pane& p) { p.ZoomOut(kPointer); }));
    }

    // What the other thread does when the pictures arrive: all reduced copies of both.
    const auto start = Clock::now();
    for (const cv::Mat* picture : {&colour, static_cast<const cv::Mat*>(&grey)}) {
        panes::PicturePyramid pyramid;
        pyramid.Reset(*picture);
        pyramid.Level(64);
    }
    const double copies = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    std::printf(
        "| %s | %.1f | %.1f / %.1f | %.1f / %.1f | %.1f / %.1f | %.1f / %.1f | %d | %.3f |\n", name,
        copies, first.Median(), first.Worst(), steps.Median(), steps.Worst(), pans.Median(),
        pans.Worst(), points.Median(), points.Worst(), stepsIn, extra);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const bool small = argc > 1 && std::string(argv[1]) == "12";
    std::printf("| picture | reduced copies, other thread (ms) | first step (ms) | zoom steps (ms) "
                "| pans (ms) | "
                "pointer moves (ms) | steps in | extra memory × pane pictures |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    const cv::Mat twelve = bench::PlasmaPicture(4000, 3000, 7);
    Measure("12 MP (4000 × 3000)", twelve);
    if (small)
        return 0;
    cv::Mat hundred;
    cv::resize(twelve, hundred, cv::Size(11547, 8660), 0, 0, cv::INTER_CUBIC);
    Measure("100 MP (11547 × 8660)", hundred);
    return 0;
}
