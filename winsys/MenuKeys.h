// The menu bar from the keyboard: Alt alone or F10 puts the focus on it; the arrows, Enter
// and Esc then work as in any desktop menu.
#pragma once

class QMenuBar;
class QWidget;

namespace winsys {

// A menu bar for the window that the keyboard reaches, empty.
QMenuBar* CreateKeyboardMenuBar(QWidget& window);

} // namespace winsys
