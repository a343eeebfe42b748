// SIGTERM, SIGINT and SIGHUP as requests to end the program. Their handler only writes a byte
// to a pipe; the event loop reads it and calls back on the GUI thread, so whatever that thread
// is doing (writing "result.png") completes before the program ends.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace winsys {

class EndSignals
{
public:
    // One at a time; the signals' previous handling returns when it goes.
    explicit EndSignals(std::function<void()> onEnd);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void Drain();

    std::function<void()> m_onEnd;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace winsys
