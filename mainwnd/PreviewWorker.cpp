#include "mainwnd/PreviewWorker.h"

#include <exception>
#include <utility>

namespace mainwnd {

PreviewWorker::PreviewWorker(Deliver deliver)
    : m_deliver(std::move(deliver)), m_thread([this] { Run(); })
{
}

PreviewWorker::~PreviewWorker()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stopping = true;
        m_pending = nullptr;
        ++m_generation;
    }
    m_wake.notify_one();
    m_thread.join();
}

void PreviewWorker::Request(Job job)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_pending = std::move(job);
        ++m_generation;
    }
    m_wake.notify_one();
}

void PreviewWorker::Cancel()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_pending = nullptr;
    ++m_generation;
}

bool PreviewWorker::Busy() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_running || m_pending || m_posted > 0;
}

void PreviewWorker::Run()
{
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        m_wake.wait(hold, [this] { return m_stopping || m_pending; });
        if (m_stopping)
            return;
        Job job = std::move(m_pending);
        m_pending = nullptr;
        const unsigned long generation = m_generation;
        m_running = true;
        hold.unlock();
        cv::Mat result;
        try {
            result = job();
        } catch (...) {
            // A preview that cannot be computed leaves the last one; OK will tell why.
        }
        job = nullptr; // what the job holds goes on this thread, not the GUI's
        hold.lock();
        m_running = false;
        const bool current = generation == m_generation && !result.empty();
        if (current)
            ++m_posted;
        // Neither the hand-over nor freeing a stale picture, which may be large, holds up
        // the GUI's requests.
        hold.unlock();
        if (current)
            Post(generation, std::move(result));
        result.release();
        hold.lock();
    }
}

// The generation is checked again on the GUI thread, where a newer request or a Cancel may
// have come in the meantime.
void PreviewWorker::Post(unsigned long generation, cv::Mat result)
{
    m_mailbox.Post([this, generation, result = std::move(result)] {
        bool current;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            --m_posted;
            current = generation == m_generation;
        }
        if (current)
            m_deliver(result);
    });
}

} // namespace mainwnd
