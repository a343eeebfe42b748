// The message box over a window, for winsys's own parts (the guard, data exchange),
// which know the window but not the dialog that owns it.
#pragma once

#include <string>

class QWidget;

namespace winsys {

// The text, the caption and one button ("确定"), no icon, over the window (none: over no
// window). Blocks until dismissed; only traced without a window system or while the program
// is ending.
void ShowMessageBoxOver(QWidget* window, const std::string& text, const std::string& caption);

} // namespace winsys
