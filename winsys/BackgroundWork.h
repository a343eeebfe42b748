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

// The rule after a nested event loop (this wait, a modal or file dialog, a message box, the
// histogram window's wait): the program may have been asked to end meanwhile (a signal, the
// main window closed). Dialogs and message boxes of winsys do not show once it is ending, so
// a handler may call them regardless. What the user confirmed before the end completes (a
// command whose dialog ended with OK, a file chosen). Anything else the handler would go on
// to do — run a command in place of a dialog the end closed, start more long work, open a
// window that winsys does not refuse — it does only after one check, Dialog::Ended() of the
// main window, written once in the handler after its last nested loop, not in what it calls.

} // namespace winsys
