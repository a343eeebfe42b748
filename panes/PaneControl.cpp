#include "panes/PaneControl.h"

#include "panes/PaneWidget.h"
#include "winsys/ControlFactory.h"

namespace panes {
namespace {

// A pane with a context menu or a Ctrl+click command sends them as the dialog's commands, once
// the click or the menu has been handled.
winsys::MadeControl MakePane(const winsys::ControlSetup& setup)
{
    auto* pane = new PaneWidget(setup.parent);
    winsys::MadeControl made{pane, nullptr};
    if (!setup.actions)
        return made;
    if (const int menuId = setup.actions->menuId) {
        pane->EnableMenu();
        QObject::connect(pane, &PaneWidget::MenuRequested, pane,
                         [popUp = setup.popUpMenu, menuId](QPoint at) { popUp(menuId, at); });
        made.requestMenuAt = [pane](QPoint at) { pane->RequestMenuAt(at); };
    }
    if (const int command = setup.actions->ctrlClickCommand) {
        pane->EnableCtrlClick();
        QObject::connect(
            pane, &PaneWidget::CtrlClicked, pane,
            [route = setup.route, command] { route(command); }, Qt::QueuedConnection);
    }
    return made;
}

} // namespace

void RegisterPaneControls()
{
    winsys::RegisterControlMaker(res::ControlKind::BlackFrame, MakePane);
}

void Attach(winsys::DataExchange& dx, int controlId, Pane& pane)
{
    if (auto* widget = qobject_cast<PaneWidget*>(dx.Control(controlId)))
        pane.Attach(widget);
}

} // namespace panes
