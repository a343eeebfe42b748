// Keyboard shortcuts of a window, built from an accelerator table of res/.
#pragma once

#include "res/Templates.h"

#include <functional>

class QWidget;

namespace winsys {

// Each entry's keys, pressed while the window is active and takes input, send its number to
// 'route'. A window that a modal dialog blocks takes none.
void InstallAccelerators(QWidget& window, const res::AcceleratorTable& table,
                         const std::function<void(int)>& route);

} // namespace winsys
