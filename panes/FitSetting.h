// The fit the user chose for the whole view ("保持宽高比"), remembered between runs.
#pragma once

#include "panes/PaneLink.h"
#include "panes/PaneView.h"

namespace panes {

// Stretch when nothing was remembered, or without settings (no organisation set).
FitMode RememberedFitMode();
// Switches both panes between the stretched fit and the fit with the aspect, and remembers it.
void ToggleKeepAspect(PaneLink& link);

} // namespace panes
