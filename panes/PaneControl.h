// The panes in the dialogs' windows: the black frames of the templates become pane widgets,
// and a dialog's data exchange attaches its panes to them.
#pragma once

#include "panes/Pane.h"
#include "winsys/DataExchange.h"

namespace panes {

// Makes every black frame of a dialog template a PaneWidget from now on; once is enough, again
// does no harm.
void RegisterPaneControls();

// Attaches the pane to the control of that id, when it is a pane widget.
void Attach(winsys::DataExchange& dx, int controlId, Pane& pane);

} // namespace panes
