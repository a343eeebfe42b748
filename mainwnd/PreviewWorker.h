// Computes previews on a thread of its own, so that typing never waits for them. Only the
// newest request counts: a newer one replaces a request still waiting, and the result of one
// already running when a newer one came (or when Cancel was called) is dropped.
#pragma once

#include "winsys/GuiMailbox.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <opencv2/core.hpp>

namespace mainwnd {

class PreviewWorker
{
public:
    using Job = std::function<cv::Mat()>;
    // Runs on the GUI thread with the result of the newest request. A job that throws, or
    // gives no image, delivers nothing.
    using Deliver = std::function<void(const cv::Mat&)>;

    explicit PreviewWorker(Deliver deliver); // on the GUI thread
    // Waits for a job still running; its result is dropped.
    ~PreviewWorker();
    PreviewWorker(const PreviewWorker&) = delete;
    PreviewWorker& operator=(const PreviewWorker&) = delete;

    // From the GUI thread, as the following two.
    void Request(Job job);
    // Drops every request made so far: nothing more is delivered until the next one.
    void Cancel();
    // True while a request is waiting, running or on its way to the GUI thread (for tests
    // and benchmarks).
    bool Busy() const;

private:
    void Run();
    void Post(unsigned long generation, cv::Mat result);

    Deliver m_deliver;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    Job m_pending;                  // the newest request not yet started
    unsigned long m_generation = 0; // of the newest request, or of the last Cancel
    bool m_running = false;
    int m_posted = 0; // results handed to the GUI thread and not yet taken
    bool m_stopping = false;
    winsys::GuiMailbox m_mailbox;
    std::thread m_thread; // last: it starts once everything it uses is there
};

} // namespace mainwnd
