/*
 * The pipe and the saved signal actions are global because a signal handler gets no object. The
 * instance that opened the pipe owns them and is known by its notifier. The handlers are installed
 * after the pipe opens and removed before it closes.
 */
#include "winsys/EndSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace winsys {
namespace {

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_pipe[2] = {-1, -1};
struct sigaction g_previous[std::size(kSignals)];

// Async-signal-safe: one write, errno kept for the code it interrupted. A full pipe already
// holds a request.
void OnSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals(std::function<void()> onEnd) : m_onEnd(std::move(onEnd))
{
    // While another instance holds the pipe, or when none can be opened, this one stays without a
    // notifier and its destructor changes nothing.
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Drain(); });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
}

EndSignals::~EndSignals()
{
    if (!m_notifier)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    m_notifier.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void EndSignals::Drain()
{
    char bytes[64];
    // The pipe does not block, so the loop ends once it is empty; signals that arrived together
    // give one call.
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (m_onEnd)
        m_onEnd();
}

} // namespace winsys
