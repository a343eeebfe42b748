// PNG: the size from IHDR, and a copy that keeps only the chunks that make the pixels.
#pragma once

#include "gate/Bytes.h"

#include <optional>
#include <vector>

namespace gate {

// The size in the IHDR chunk, which must come first; nothing when it cannot be read or
// declares a zero or out-of-range side.
std::optional<PictureSize> ReadPngSize(ByteView png);

// Bit depth and channels from the IHDR chunk of a file ReadPngSize accepted.
SampleLayout ReadPngSamples(ByteView png);

// Reduces the file, in place, to the signature and the IHDR, PLTE, tRNS, IDAT and IEND
// chunks, in their order and unchanged, up to the IEND. Text, profiles and every other chunk
// are left out, so no decoder inflates them. A chunk cut short by the end of the file is kept
// as far as it goes.
void KeepPixelChunks(std::vector<std::uint8_t>& png);

} // namespace gate
