// Handlers run inside Qt's event delivery, which an exception must not cross.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace winsys {

// Runs the handler; should it throw, the failure is traced and told to the user in a message
// box over the window the handler belongs to, and the program goes on. 'what' names the
// handler in the trace.
void RunGuarded(QWidget* window, const std::string& what, const std::function<void()>& handler);

} // namespace winsys
