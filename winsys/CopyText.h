// Text on the desktop's clipboard, for other programs.
#pragma once

#include <string>

namespace winsys {

// The text (UTF-8) as the clipboard's whole content.
void CopyTextToClipboard(const std::string& text);

} // namespace winsys
