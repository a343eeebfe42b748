// Telling a picture's format by its first bytes, as the decoders themselves do.
#pragma once

#include "gate/Bytes.h"

namespace gate {

enum class Format
{
    Unknown,
    Jpeg,
    Png,
    Bmp
};

Format RecogniseFormat(ByteView bytes);

} // namespace gate
