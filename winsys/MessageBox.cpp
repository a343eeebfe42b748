#include "winsys/MessageBox.h"

#include "winsys/Dialog.h"
#include "winsys/DialogWindow.h"
#include "winsys/MessageBoxOver.h"

namespace winsys {

// Only the OK box is used; other styles show it too.
void ShowMessageBox(Dialog* owner, const std::string& text, const std::string& caption, int)
{
    ShowMessageBoxOver(owner ? owner->Window() : nullptr, text, caption);
}

} // namespace winsys
