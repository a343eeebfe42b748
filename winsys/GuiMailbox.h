// Calls handed in from any thread and run on the GUI thread, in the order posted, while the
// mailbox lives; calls still waiting when it goes are dropped.
#pragma once

#include <functional>
#include <memory>

namespace winsys {

class GuiMailbox
{
public:
    GuiMailbox(); // on the GUI thread
    ~GuiMailbox();
    GuiMailbox(const GuiMailbox&) = delete;
    GuiMailbox& operator=(const GuiMailbox&) = delete;

    // Thread-safe. The call runs once the GUI thread's event loop gets to it.
    void Post(std::function<void()> call);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace winsys
