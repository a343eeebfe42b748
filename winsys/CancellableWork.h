// Long work off the window thread that the user may give up.
#pragma once

#include <functional>
#include <string>

namespace winsys {

// As RunOffTheWindowThread (winsys/BackgroundWork.h), but the wait can be given up: Esc, or
// the button of a box titled 'title' that says 'text' and shows once the wait lasts, calls
// 'cancel' (on the window thread, at most once); the work is then to end soon. The windows
// repaint throughout and take no other input. Without an application object, from another
// thread, or without a thread to be had, the work runs here and cannot be given up.
void RunCancellableOffTheWindowThread(const std::function<void()>& work,
                                      const std::function<void()>& cancel, const std::string& title,
                                      const std::string& text);

} // namespace winsys
