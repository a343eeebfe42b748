// Work off the window thread: the window thread goes on with its events meanwhile, takes no
// drops and holds a close request until the work is done; what the work throws arrives here.
#include "winsys/BackgroundWork.h"
#include "winsys/FileDrop.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Waits (bounded) until the window thread has done 'step', so the test fails rather than
// hangs when that thread is blocked.
bool AwaitWindowThread(const std::atomic<bool>& step)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!step && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return step;
}

TEST(BackgroundWork, WindowThreadRunsItsEventsMeanwhile)
{
    std::atomic<bool> ticked{false};
    QTimer::singleShot(0, [&ticked] { ticked = true; });
    bool sawTick = false;
    bool elsewhere = false;
    winsys::RunOffTheWindowThread([&] {
        elsewhere = QThread::currentThread() != QCoreApplication::instance()->thread();
        sawTick = AwaitWindowThread(ticked);
    });
    EXPECT_TRUE(elsewhere);
    EXPECT_TRUE(sawTick);
}

TEST(BackgroundWork, DropsAreRefusedAndACloseWaitsForTheEnd)
{
    QWidget window;
    int drops = 0;
    winsys::AcceptFileDrops(window, [&drops](const winsys::FileDrop&) { ++drops; });
    window.show();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/photo.jpg")});
    std::atomic<bool> asked{false};
    bool acceptedDrag = true;
    bool visibleAfterClose = false;
    QTimer::singleShot(0, [&] {
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        acceptedDrag = enter.isAccepted();
        window.close();
        visibleAfterClose = window.isVisible();
        asked = true;
    });
    winsys::RunOffTheWindowThread([&asked] { AwaitWindowThread(asked); });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(acceptedDrag) << "no file is taken in the middle of the work";
    EXPECT_TRUE(visibleAfterClose) << "the close waits";
    EXPECT_TRUE(window.isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible()) << "and is asked again afterwards";
    EXPECT_EQ(drops, 0);
}

TEST(BackgroundWork, WhatTheWorkThrowsArrivesHere)
{
    EXPECT_THROW(winsys::RunOffTheWindowThread([] { throw std::runtime_error("no memory"); }),
                 std::runtime_error);
    EXPECT_THROW(winsys::RunOffTheWindowThread([] { throw std::bad_alloc(); }), std::bad_alloc);
}

// From a thread of its own the work runs where it is called.
TEST(BackgroundWork, OffTheWindowThreadItRunsInPlace)
{
    std::thread::id ranOn;
    std::thread caller([&ranOn] {
        winsys::RunOffTheWindowThread([&ranOn] { ranOn = std::this_thread::get_id(); });
        EXPECT_EQ(ranOn, std::this_thread::get_id());
    });
    caller.join();
}

} // namespace
