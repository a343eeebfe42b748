// Another program's clipboard, read over our own X connection off the window thread.
#pragma once

#include "winsys/ClipboardContent.h"
#include "winsys/SelectionTransfer.h"

namespace winsys {

// What 'transfer' brings of the clipboard: the first picture format the gate takes, else
// file addresses or text, else whether a picture of another format is there. The window
// thread waits painting; Esc or the wait box gives it up.
ClipboardPicture ReadForeignClipboard(SelectionTransfer& transfer, std::uint64_t limit);

} // namespace winsys
