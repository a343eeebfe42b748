// How the session runs long work: the window hands in a runner that keeps its windows painting
// meanwhile; a batch or a test without a display runs the work where it is.
#pragma once

#include <functional>

namespace session {

// Runs 'work' and returns once it is done; what the work throws is thrown here.
using Runner = std::function<void(const std::function<void()>& work)>;

inline void RunHere(const std::function<void()>& work)
{
    work();
}

} // namespace session
