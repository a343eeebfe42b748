/*
 * Turns an accelerator table into live shortcuts: one QShortcut per entry, owned by the window,
 * whose activation passes the entry's command number to the caller's route.
 */
#include "winsys/Accelerators.h"

#include <QKeySequence>
#include <QShortcut>
#include <QString>

namespace winsys {

void InstallAccelerators(QWidget& window, const res::AcceleratorTable& table,
                         const std::function<void(int)>& route)
{
    for (std::size_t i = 0; i < table.entryCount; ++i) {
        const res::AcceleratorEntry& entry = table.entries[i];
        auto* shortcut = new QShortcut(
            QKeySequence(QString::fromUtf8(entry.keys), QKeySequence::PortableText), &window);
        // Captured by value with route, as the handler runs after this call has returned.
        const int command = entry.command;
        QObject::connect(shortcut, &QShortcut::activated, &window,
                         [route, command] { route(command); });
    }
}

} // namespace winsys
