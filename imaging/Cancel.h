// Cancelling a long operation from another thread: the thread that runs it sets a flag for
// the operations it calls; the steps that can stop early (the bands of a filter) look at it
// and, once it is set, the operation throws Cancelled instead of returning a picture.
#pragma once

#include <atomic>
#include <exception>

namespace imaging {

struct Cancelled : std::exception
{
    const char* what() const noexcept override { return "cancelled"; }
};

// While alive, operations called on this thread stop early once 'flag' is set.
class CancelScope
{
public:
    explicit CancelScope(const std::atomic<bool>* flag);
    ~CancelScope();
    CancelScope(const CancelScope&) = delete;
    CancelScope& operator=(const CancelScope&) = delete;

private:
    const std::atomic<bool>* m_previous;
};

// The calling thread's flag; null outside a scope. Work handed to other threads (bands)
// takes it along.
const std::atomic<bool>* CurrentCancel();

inline bool IsCancelled(const std::atomic<bool>* flag)
{
    return flag && flag->load(std::memory_order_relaxed);
}

inline void ThrowIfCancelled(const std::atomic<bool>* flag)
{
    if (IsCancelled(flag))
        throw Cancelled();
}

} // namespace imaging
