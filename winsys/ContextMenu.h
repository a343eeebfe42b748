// Context menus from menu templates, with the window's keys for each command beside its text.
#pragma once

#include "res/Templates.h"

#include <functional>
#include <optional>

class QMenu;
class QPoint;
class QWidget;

namespace winsys {

// Whether the item of a command carries a check mark, and which; none for plain items.
using CommandCheck = std::function<std::optional<bool>(int)>;

// Fills the menu with the template's items, sub-menus and separators, in order. Each item's
// action carries its command number as data, shows the first keys of 'keys' (may be null) that
// send the same command (else "Ctrl+单击" for the command a Ctrl+click on the control sends),
// and calls onCommand with it when triggered.
void BuildContextMenu(const res::MenuTemplate& menu, const res::AcceleratorTable* keys,
                      QMenu& target, const std::function<void(int)>& onCommand,
                      int ctrlClickCommand = 0, const CommandCheck& checked = {});

// Opens the menu at a point of the screen and returns at once; the menu deletes itself when
// it closes, and a chosen command reaches onCommand after that. Null when the template has no
// menu of that number.
QMenu* PopUpContextMenu(int menuId, const res::AcceleratorTable* keys, QWidget& owner,
                        const QPoint& globalPos, const std::function<void(int)>& onCommand,
                        int ctrlClickCommand = 0, const CommandCheck& checked = {});

} // namespace winsys
