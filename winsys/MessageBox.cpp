#include "winsys/MessageBox.h"

#include "winsys/Application.h"
#include "winsys/Dialog.h"
#include "winsys/DialogWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

namespace winsys {

// Only the OK box is used; other styles show it too.
void ShowMessageBox(Dialog* owner, const std::string& text, const std::string& caption, int)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        TraceWarning(caption + ": " + text);
        return;
    }
    if (Dialog::Ending()) {
        TraceWarning(caption + ": " + text); // the program is ending: no one to answer a box
        return;
    }
    QWidget* parent = owner ? owner->Window() : nullptr;
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(caption.c_str()),
                    QString::fromUtf8(text.c_str()), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // a plain button, as the box has no icon
    box.exec();
}

} // namespace winsys
