// The message box.
#pragma once

#include <string>

namespace winsys {

class Dialog;

// Style 0: the text, the caption and one button ("确定"), no icon. Blocks until dismissed.
void ShowMessageBox(Dialog* owner, const std::string& text, const std::string& caption,
                    int style = 0);

} // namespace winsys
