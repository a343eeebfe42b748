// Controls of a kind that the application makes itself (the picture panes for the black
// frames): the window system knows them only as widgets that may send commands and open a
// context menu.
#pragma once

#include "res/Templates.h"

#include <QPoint>

#include <functional>

class QWidget;

namespace winsys {

// What the window hands the maker of one control.
struct ControlSetup
{
    QWidget* parent = nullptr;
    int dialogId = 0;
    int controlId = 0;
    // The control's menu and Ctrl+click command in the dialog's template; null for none.
    const res::ControlMenu* actions = nullptr;
    // Sends a command to the dialog, as a menu item would.
    std::function<void(int command)> route;
    // Opens the context menu 'menuId' at a global position; its items go to the dialog.
    std::function<void(int menuId, QPoint at)> popUpMenu;
};

struct MadeControl
{
    QWidget* widget = nullptr;
    // The Menu key over the control at a local position; null when it has no menu.
    std::function<void(QPoint at)> requestMenuAt;
};

using ControlMaker = std::function<MadeControl(const ControlSetup& setup)>;

// From now on, windows make their controls of this kind with 'make'; without a maker a
// black frame is a plain frame.
void RegisterControlMaker(res::ControlKind kind, ControlMaker make);
// The maker registered for the kind; null for none.
const ControlMaker* FindControlMaker(res::ControlKind kind);

} // namespace winsys
