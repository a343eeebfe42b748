// Computes previews on a thread of its own, so that typing never waits for them. Only the
// newest request counts: a newer one replaces a request still waiting, and one already
// running when a newer one came (or when Cancel was called) is told to stop (imaging's
// CancelScope: what can stop early does) and its result is dropped.
#pragma once

#include "session/Failure.h"
#include "session/Runner.h"
#include "winsys/GuiMailbox.h"

#include <atomic>
#include <memory>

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

    // Runs on the GUI thread with the failure of the newest request (not for one cancelled).
    using Fail = std::function<void(const session::Failure&)>;

    explicit PreviewWorker(Deliver deliver, Fail fail = nullptr); // on the GUI thread
    // Waits for a job still running; its result is dropped.
    ~PreviewWorker();
    PreviewWorker(const PreviewWorker&) = delete;
    PreviewWorker& operator=(const PreviewWorker&) = delete;

    // From the GUI thread, as the following two.
    void Request(Job job);
    // Drops every request made so far: nothing more is delivered until the next one.
    void Cancel();
    // Waits (through 'wait', which may keep the windows painting) for the newest request and
    // hands its result here instead of to Deliver: the result delivered last when nothing
    // newer was asked; empty when it failed, or after a Cancel. Nothing is delivered after.
    cv::Mat Take(const session::Runner& wait);
    // True while a request is waiting, running or on its way to the GUI thread (for tests
    // and benchmarks).
    bool Busy() const;

private:
    void Run();
    void Post(unsigned long generation, cv::Mat result);
    void PostFailure(unsigned long generation, session::Failure failure);
    void StopRunning(); // under the lock

    Deliver m_deliver;
    Fail m_fail;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_done;                     // a job ended
    std::shared_ptr<std::atomic<bool>> m_cancelRunning; // the running job's stop flag
    cv::Mat m_last; // the newest result, and the request it answers
    unsigned long m_lastGeneration = 0;
    Job m_pending;                  // the newest request not yet started
    unsigned long m_generation = 0; // of the newest request, or of the last Cancel
    bool m_running = false;
    int m_posted = 0; // results handed to the GUI thread and not yet taken
    bool m_stopping = false;
    bool m_taking = false; // Take is waiting
    winsys::GuiMailbox m_mailbox;
    std::thread m_thread; // last: it starts once everything it uses is there
};

} // namespace mainwnd
