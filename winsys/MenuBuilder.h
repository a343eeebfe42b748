// A menu bar from a menu template.
#pragma once

#include "res/Templates.h"

#include <functional>

class QMenuBar;

namespace winsys {

// Fills the bar with the template's pop-ups and items, in order. Each item's action carries
// its command number as data and calls onCommand with it when triggered.
void BuildMenuBar(const res::MenuTemplate& menu, QMenuBar& bar,
                  const std::function<void(int)>& onCommand);

} // namespace winsys
