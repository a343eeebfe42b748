// The histogram window: its wait ends when the window is closed, by its close box or by
// CloseHistogram. Needs a display; the wait itself is driven from Qt timers in this thread.
#include "imaging/ImageProcessor.h"
#include "tests/support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QWidget* ShownHistogramWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == "histImage")
            return widget;
    return nullptr;
}

// Ends the process if the wait does not end: a hang must fail the test, not stall the run.
class Watchdog
{
public:
    Watchdog()
        : m_thread([this] {
              for (int i = 0; i < 300 && !m_done; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              if (!m_done) {
                  std::fprintf(stderr, "ShowHistogram did not return after its window closed\n");
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        m_done = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

class HistogramWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
    }

    // Runs `close` on the window once it shows the canvas (or after two seconds, to report
    // a wrong size); records the window's size then.
    void ShowAndCloseWith(void (*close)(ImageProcessor&, QWidget*))
    {
        QTimer poll;
        const auto start = std::chrono::steady_clock::now();
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* window = ShownHistogramWindow();
            if (!window)
                return;
            const bool late = std::chrono::steady_clock::now() - start > std::chrono::seconds(2);
            if (window->size() != QSize(512, 300) && !late)
                return;
            poll.stop();
            shownSize = window->size();
            close(processor, window);
        });
        poll.start(50);
        Watchdog watchdog;
        processor.ShowHistogram(testsupport::NaturalImage(120, 160, 2));
    }

    ImageProcessor processor;
    QSize shownSize;
};

TEST_F(HistogramWindow, WaitEndsWhenTheCloseBoxIsUsed)
{
    ShowAndCloseWith([](ImageProcessor&, QWidget* window) { window->close(); });
    EXPECT_EQ(shownSize, QSize(512, 300));
    EXPECT_EQ(ShownHistogramWindow(), nullptr);
}

TEST_F(HistogramWindow, WaitEndsWhenCloseHistogramIsCalled)
{
    ShowAndCloseWith([](ImageProcessor& p, QWidget*) { p.CloseHistogram(); });
    EXPECT_EQ(ShownHistogramWindow(), nullptr);
    // Showing it again works, and closing twice is harmless.
    ShowAndCloseWith([](ImageProcessor& p, QWidget*) { p.CloseHistogram(); });
    processor.CloseHistogram();
}

} // namespace
