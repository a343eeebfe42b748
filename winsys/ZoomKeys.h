// The keys of a window with linked panes: Ctrl + "+" and Ctrl + "-" zoom around the panes'
// centre, Ctrl + 0 returns to the whole picture, while the window is active.
#pragma once

namespace winsys {

class Dialog;
class PaneLink;

// For the dialog's running window; nothing when it has none.
void AddZoomKeys(Dialog& dialog, PaneLink& link);

} // namespace winsys
