#include "codec/Adler32.h"

#include <emmintrin.h>

namespace codec {
namespace {

constexpr std::uint32_t kBase = 65521;
// The most bytes whose sums cannot overflow 32 bits before they are reduced (zlib's NMAX),
// rounded down to whole 16-byte blocks.
constexpr std::size_t kChunk = 5552 / 16 * 16;

std::uint32_t HorizontalSum(__m128i v)
{
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
}

// Whole 16-byte blocks: the byte sum by psadbw, the weighted sum (16 for a block's first byte
// down to 1 for its last) by pmaddwd, and the sum of the running byte sums before each block,
// which the weighted sum of the later blocks owes 16 times.
void Blocks(std::uint32_t& s1, std::uint32_t& s2, const unsigned char* data, std::size_t blocks)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightsHigh = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weightsLow = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    __m128i sum = zero, weighted = zero, before = zero;
    for (std::size_t i = 0; i < blocks; ++i, data += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
        before = _mm_add_epi32(before, sum);
        sum = _mm_add_epi32(sum, _mm_sad_epu8(bytes, zero));
        weighted = _mm_add_epi32(
            weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), weightsHigh));
        weighted = _mm_add_epi32(
            weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), weightsLow));
    }
    const std::uint64_t owed = std::uint64_t(blocks) * 16 * s1 +
                               16 * std::uint64_t(HorizontalSum(before)) + HorizontalSum(weighted);
    s2 = static_cast<std::uint32_t>((s2 + owed) % kBase);
    s1 = (s1 + HorizontalSum(sum)) % kBase;
}

} // namespace

std::uint32_t Adler32(std::uint32_t adler, const unsigned char* data, std::size_t size)
{
    std::uint32_t s1 = adler & 0xffff, s2 = adler >> 16;
    while (size >= 16) {
        const std::size_t bytes = size < kChunk ? size / 16 * 16 : kChunk;
        Blocks(s1, s2, data, bytes / 16);
        data += bytes;
        size -= bytes;
    }
    for (; size > 0; --size) {
        s1 += *data++;
        s2 += s1;
    }
    return (s2 % kBase) << 16 | (s1 % kBase);
}

} // namespace codec
