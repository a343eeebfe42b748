// What the off-thread waits share: the work on a thread of its own while the window thread
// runs a local event loop, its end queued to that loop.
#pragma once

#include <functional>

class QEventLoop;

namespace winsys {

// Runs 'work' on a thread of its own while 'wait' runs on this one; 'wait' must exec the loop
// it is given, which quits once the work is done (queued: even if it was done before the loop
// began). Without an application object, off the window thread, or when no thread can be had,
// the work simply runs here and 'wait' is not called. What the work throws is thrown here.
void RunWithLocalLoop(const std::function<void()>& work,
                      const std::function<void(QEventLoop& loop)>& wait);

} // namespace winsys
