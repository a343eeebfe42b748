// What a dialog's window reports to the dialog that owns it. The window knows its owner only
// through this, so that the dialog can make its window without the two knowing each other.
#pragma once

#include <optional>

namespace winsys {

class DialogEvents
{
public:
    // Routes a control or command number (a button click or a menu choice) to its handler.
    // Returns false when no handler takes it.
    virtual bool OnCommand(int id) = 0;
    // A context menu's item for the command shows a check mark when this says true, and none
    // when false; without a value the item is a plain one.
    virtual std::optional<bool> CommandChecked(int) const { return std::nullopt; }
    // Around a context menu's command: the control whose menu it came from, then 0.
    virtual void SetMenuControl(int) {}

protected:
    ~DialogEvents() = default;
};

} // namespace winsys
