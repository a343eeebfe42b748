// Length-limited canonical Huffman codes, as deflate's dynamic blocks declare them.
#pragma once

#include <cstdint>
#include <vector>

namespace codec {

// Code lengths of at most 'maxBits' for symbols of the given counts: zero for a count of
// zero, and together a complete code (every symbol with a count gets a length, and where
// only one has, a second gets one too, so that every decoder accepts the code).
std::vector<std::uint8_t> LimitedCodeLengths(const std::vector<std::uint32_t>& counts,
                                             int maxBits);

// Deflate's canonical codes for these lengths, bit-reversed, so that they are written
// least significant bit first like the rest of the stream.
std::vector<std::uint16_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths);

} // namespace codec
