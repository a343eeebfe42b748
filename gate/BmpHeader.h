// BMP: the size from the information header, in each of its variants.
#pragma once

#include "gate/Bytes.h"

#include <optional>

namespace gate {

// The size after the 14-byte file header: OS/2 1.x (12 bytes, unsigned 16-bit sides),
// OS/2 2.x (16 or 64 bytes), Windows 3.x (40), its extensions with bit masks (52, 56) and
// versions 4 and 5 (108, 124), all with signed 32-bit sides where a negative height means
// the rows are stored top-down. Nothing for another header size, a cut-short header, a zero
// or negative width, or a zero height.
std::optional<PictureSize> ReadBmpSize(ByteView bmp);

} // namespace gate
