// What a paste finds on the clipboard.
#pragma once

#include "res/Fault.h"
#include "winsys/FileDrop.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace winsys {

enum class ClipboardKind
{
    Nothing,     // neither a picture nor the name or address of one
    File,        // the name or address of a file: 'file', classified as a drop of it
    Bytes,       // a picture: 'bytes', a whole file's bytes (PNG, JPEG or BMP as offered)
    TooLarge,    // a PNG, JPEG or BMP of more bytes than the limit, not taken in
    OtherFormat, // a picture in formats other than PNG, JPEG and BMP only, not taken in
    Failed,      // the program that holds the clipboard did not hand it over: 'problem'
    Cancelled    // the user gave up the wait
};

struct ClipboardPicture
{
    ClipboardKind kind = ClipboardKind::Nothing;
    std::vector<std::uint8_t> bytes;
    FileDrop file{DropKind::NotAFile, {}};
    std::optional<res::Fault> problem; // why, for Failed
};

} // namespace winsys
