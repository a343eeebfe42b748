// Long work (decoding a picture) off the window thread, while the windows go on painting.
#pragma once

#include <functional>

namespace winsys {

// Runs 'work' on a thread of its own and waits for it, the window system's events going on
// meanwhile: windows repaint and follow resizes, but take no input (mouse, keys and drops are
// held back or refused, a close box waits until the work is done), so no command starts in
// the middle. The work may use Qt's image classes, never widgets. Without an application
// object (a test without a display), called from another thread than the windows', or when
// no thread can be had, the work simply runs here. What it throws is thrown here.
void RunOffTheWindowThread(const std::function<void()>& work);

} // namespace winsys
