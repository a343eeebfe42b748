// How the C library serves the large blocks of pictures of a hundred megapixels.
#pragma once

namespace mainwnd {

// Blocks of 4 MB and more come from the system and go back to it when freed. The C library
// otherwise raises its threshold for that, up to 32 MB, each time such a block is freed; the
// commands' working buffers of a large picture (strips, tiles, rows of some MB) then stay in
// its heap, whose holes it keeps, and the process grew by hundreds of MB over a session.
void ReturnLargeBlocksToTheSystem();

} // namespace mainwnd
