/*
 * Turns picture rows into PNG filter output, sixteen bytes at a time with SSE2 and byte by byte at
 * the row's edges. FileRows::At hands out a row and the one above it, straight from the image or
 * channel-swapped into scratch, and FilterRow writes each byte minus its prediction, modulo 256.
 * Predictions read unfiltered input, so the output must not overlap the rows. Where channels are
 * swapped, At changes the scratch it shares between calls, so threads need a FileRows each.
 */
#include "codec/RowFilter.h"

#include <cstdlib>

#include <emmintrin.h>
#include <tmmintrin.h>

namespace codec {
namespace {

void SubRow(const unsigned char* row, unsigned char* out, std::size_t bytes, int bpp)
{
    std::size_t x = 0;
    for (; x < std::size_t(bpp) && x < bytes; ++x)
        out[x] = row[x];
    // The left bytes come from the row and not from the output, so no byte waits for another and
    // sixteen go at once even where bpp is 1. Differences wrap: 3 - 250 gives 9.
    for (; x + 16 <= bytes; x += 16) {
        const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x - bpp));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_sub_epi8(raw, left));
    }
    for (; x < bytes; ++x)
        out[x] = static_cast<unsigned char>(row[x] - row[x - bpp]);
}

// Here a is left, b above, c above left. Ties go to a, then b, as the PNG format demands of both
// sides. With a = 50, b = 60, c = 52 the distances are 8, 2 and 6, so b wins.
unsigned char PaethPredictor(int a, int b, int c)
{
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc)
        return static_cast<unsigned char>(a);
    return static_cast<unsigned char>(pb <= pc ? b : c);
}

__m128i AbsDiff(__m128i x, __m128i y)
{
    // Saturation makes one of the two differences zero, so the OR is the absolute difference.
    return _mm_or_si128(_mm_subs_epu8(x, y), _mm_subs_epu8(y, x));
}

__m128i AtMost(__m128i x, __m128i y) // x <= y, unsigned bytes
{
    return _mm_cmpeq_epi8(_mm_min_epu8(x, y), x);
}

// The predictor on 16 bytes without widening: pc = |(b - c) + (a - c)| is pa + pb where the
// two differences have the same sign and |pa - pb| where not; saturating at 255 changes no
// comparison, as pa + pb is then at least both.
__m128i Paeth16(__m128i a, __m128i b, __m128i c)
{
    const __m128i pa = AbsDiff(b, c), pb = AbsDiff(a, c);
    const __m128i zero = _mm_setzero_si128();
    const __m128i bBelow = _mm_cmpeq_epi8(_mm_subs_epu8(c, b), zero); // b >= c
    const __m128i aBelow = _mm_cmpeq_epi8(_mm_subs_epu8(c, a), zero); // a >= c
    // With a = 10, b = 20, c = 15 the signs differ and pc = |5 - 5| = 0, which picks c. A zero
    // difference may count as either sign, since sum and difference then agree.
    const __m128i sameSign = _mm_cmpeq_epi8(bBelow, aBelow);
    const __m128i pc = _mm_or_si128(_mm_and_si128(sameSign, _mm_adds_epu8(pa, pb)),
                                    _mm_andnot_si128(sameSign, AbsDiff(pa, pb)));
    const __m128i takeA = _mm_and_si128(AtMost(pa, pb), AtMost(pa, pc));
    const __m128i takeB = AtMost(pb, pc);
    const __m128i bOrC = _mm_or_si128(_mm_and_si128(takeB, b), _mm_andnot_si128(takeB, c));
    return _mm_or_si128(_mm_and_si128(takeA, a), _mm_andnot_si128(takeA, bOrC));
}

void PaethRow(const unsigned char* above, const unsigned char* row, unsigned char* out,
              std::size_t bytes, int bpp)
{
    std::size_t x = 0;
    for (; x < std::size_t(bpp) && x < bytes; ++x) // no left neighbours: the one above
        out[x] = static_cast<unsigned char>(row[x] - above[x]);
    for (; x + 16 <= bytes; x += 16) {
        const auto load = [](const unsigned char* p) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        };
        const __m128i a = load(row + x - bpp), b = load(above + x), c = load(above + x - bpp);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_sub_epi8(load(row + x), Paeth16(a, b, c)));
    }
    for (; x < bytes; ++x)
        out[x] = static_cast<unsigned char>(
            row[x] - PaethPredictor(row[x - bpp], above[x], above[x - bpp]));
}

void SwapScalar(const unsigned char* in, unsigned char* out, std::size_t pixels)
{
    for (std::size_t i = 0; i < pixels; ++i, in += 3, out += 3) {
        // Saved before out[0] is written, so the swap also works in place.
        const unsigned char first = in[0];
        out[0] = in[2];
        out[1] = in[1];
        out[2] = first;
    }
}

// Five pixels a step; each store's sixteenth byte is overwritten by the next step.
__attribute__((target("ssse3"))) void SwapShuffled(const unsigned char* in, unsigned char* out,
                                                   std::size_t pixels)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    std::size_t i = 0;
    // A step uses 15 bytes but loads and stores 16, hence a sixth pixel must exist; the scalar
    // loop takes the rest.
    for (; i + 6 <= pixels; i += 5) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * i),
                         _mm_shuffle_epi8(bytes, order));
    }
    SwapScalar(in + 3 * i, out + 3 * i, pixels - i);
}

const bool kHasShuffle = __builtin_cpu_supports("ssse3");

} // namespace

void SwapRedBlue(const unsigned char* in, unsigned char* out, std::size_t pixels)
{
    if (kHasShuffle && in != out)
        SwapShuffled(in, out, pixels);
    else
        SwapScalar(in, out, pixels);
}

void FilterRow(RowFilter filter, const unsigned char* above, const unsigned char* row,
               unsigned char* out, std::size_t bytes, int bpp)
{
    out[0] = static_cast<unsigned char>(filter);
    ++out;
    switch (filter) {
    case RowFilter::None:
        std::copy(row, row + bytes, out);
        return;
    case RowFilter::Sub:
        SubRow(row, out, bytes, bpp);
        return;
    case RowFilter::Paeth:
        // With b = c = 0, pa is 0 and the tie rule picks a. The type byte stays Paeth, as a
        // decoder reaches the same prediction.
        if (above) {
            PaethRow(above, row, out, bytes, bpp);
        } else {
            SubRow(row, out, bytes, bpp); // nothing above: Paeth predicts the left neighbour
        }
        return;
    }
}

// Holds the image by reference, so it must outlive this object. Pictures without three channels
// ignore the swap and need no scratch.
FileRows::FileRows(const cv::Mat& image, bool swapRedBlue)
    : m_image(image), m_bytes(image.cols * image.elemSize()),
      m_bpp(static_cast<int>(image.elemSize())), m_swap(swapRedBlue && image.channels() == 3)
{
    if (m_swap)
        m_scratch.reset(new unsigned char[2 * m_bytes]);
}

const unsigned char* FileRows::Swapped(int y, int keep)
{
    for (int slot = 0; slot < 2; ++slot)
        if (m_rowOf[slot] == y)
            return m_scratch.get() + slot * m_bytes;
    // Replaces the slot that does not hold 'keep'. Going down the picture, row 2 overwrites row 0
    // while row 1 stays, so each row is swapped once.
    const int slot = m_rowOf[0] == keep ? 1 : 0;
    SwapRedBlue(m_image.ptr(y), m_scratch.get() + slot * m_bytes, m_bytes / 3);
    m_rowOf[slot] = y;
    return m_scratch.get() + slot * m_bytes;
}

FileRows::Pair FileRows::At(int y)
{
    if (!m_swap)
        return {y > 0 ? m_image.ptr(y - 1) : nullptr, m_image.ptr(y)};
    // Each call names the other row as the one to keep, so fetching the second cannot overwrite
    // the first.
    const unsigned char* above = y > 0 ? Swapped(y - 1, y) : nullptr;
    return {above, Swapped(y, y - 1)};
}

} // namespace codec
