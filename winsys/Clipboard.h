// Pictures on the desktop's clipboard, for other programs and from them.
#pragma once

#include "picture/Picture.h"
#include "winsys/ClipboardContent.h"

#include <cstdint>

namespace winsys {

// Puts the picture, at full size, on the clipboard as PNG, which any program takes, encoded
// once (off the window thread) before it is offered; a small picture also as an image that Qt
// turns into other formats when a program asks for them, which for a large one would hold
// the window thread for minutes. False when the PNG cannot be made (the clipboard is left as
// it was); a null picture leaves it as it was too.
bool CopyToClipboard(const picture::Picture& picture);

// What the clipboard holds to open: a picture's file bytes as another program offered them,
// at most 'limit' bytes; else file addresses, or text that is an absolute path or an address.
// Another program's clipboard is read off the window thread, which goes on painting; Esc or
// the wait box's button gives it up.
ClipboardPicture ReadClipboard(std::uint64_t limit);

} // namespace winsys
