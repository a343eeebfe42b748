// How the C library serves the blocks of a picture of many megapixels.
#pragma once

#include <cstdint>

namespace session {

// From a picture of this many pixels on, blocks of 4 MB and more come from the system and go
// back to it when freed, for the rest of the process. The C library otherwise raises its
// threshold for that, up to 32 MB, each time such a block is freed: the commands' working
// buffers of a large picture (strips, tiles, rows of some MB) then stay in its heap, whose
// holes it keeps, and over a session at 100 MP the process grew by hundreds of MB. Smaller
// pictures keep the library's way, which reuses those blocks without new page faults.
constexpr std::uint64_t kLargePicturePixels = 40'000'000;
void FitHeapTo(std::uint64_t pixels);

} // namespace session
