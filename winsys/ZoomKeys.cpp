#include "ZoomKeys.h"

#include "Dialog.h"
#include "DialogWindow.h"
#include "PaneLink.h"

#include <QKeySequence>
#include <QShortcut>

namespace winsys {
namespace {

// The shortcut lives as long as the window.
template <class Handler> void AddKey(QWidget* window, const QKeySequence& keys, Handler handler)
{
    auto* shortcut = new QShortcut(keys, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, handler);
}

} // namespace

// "+" also where it shares a key with "=", which most layouts reach without Shift.
void AddZoomKeys(Dialog& dialog, PaneLink& link)
{
    QWidget* window = dialog.Window();
    if (!window)
        return;
    PaneLink* target = &link;
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        AddKey(window, keys, [target] { target->ZoomIn(); });
    AddKey(window, QKeySequence(Qt::CTRL | Qt::Key_Minus), [target] { target->ZoomOut(); });
    AddKey(window, QKeySequence(Qt::CTRL | Qt::Key_0), [target] { target->ShowWhole(); });
}

} // namespace winsys
