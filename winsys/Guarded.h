// Handlers run inside Qt's event delivery, which an exception must not cross.
#pragma once

#include <functional>
#include <string>

namespace winsys {

class Dialog;

// Runs the handler; should it throw, the failure is traced and told to the user in a message
// box owned by the dialog, and the program goes on. 'what' names the handler in the trace.
void RunGuarded(Dialog& owner, const std::string& what, const std::function<void()>& handler);

} // namespace winsys
