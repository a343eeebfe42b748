// Adler-32, the zlib stream's checksum, at the speed the filtered rows come from the cache.
#pragma once

#include <cstddef>
#include <cstdint>

namespace codec {

// Continues 'adler' (1 for none yet) over the bytes; the same value as zlib's adler32().
std::uint32_t Adler32(std::uint32_t adler, const unsigned char* data, std::size_t size);

} // namespace codec
