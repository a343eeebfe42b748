// Pictures on the desktop's clipboard, for other programs and from them.
#pragma once

#include "picture/Picture.h"
#include "winsys/FileDrop.h"

#include <cstdint>
#include <vector>

namespace winsys {

// Puts the picture, at full size, on the clipboard: as PNG, which any program takes, and as an
// image that Qt turns into other formats when a program asks for them. A null picture leaves
// the clipboard as it was.
void CopyToClipboard(const picture::Picture& picture);

enum class ClipboardKind
{
    Nothing, // neither a picture nor the name or address of one
    File,    // the name or address of a file: 'file', classified as a drop of it
    Bytes    // a picture: 'bytes', a whole file's bytes (PNG, JPEG or BMP as offered)
};

struct ClipboardPicture
{
    ClipboardKind kind = ClipboardKind::Nothing;
    std::vector<std::uint8_t> bytes;
    FileDrop file{DropKind::NotAFile, {}};
};

// What the clipboard holds to open: a picture's file bytes as another program offered them
// (else an image of another format, written as PNG); else file addresses, or text that is an
// absolute path or an address.
ClipboardPicture ReadClipboard();

} // namespace winsys
