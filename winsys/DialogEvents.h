// What a dialog's window reports to the dialog that owns it. The window knows its owner only
// through this, so that the dialog can make its window without the two knowing each other.
#pragma once

namespace winsys {

class DialogEvents
{
public:
    // Routes a control or command number (a button click or a menu choice) to its handler.
    // Returns false when no handler takes it.
    virtual bool OnCommand(int id) = 0;

protected:
    ~DialogEvents() = default;
};

} // namespace winsys
