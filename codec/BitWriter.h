// Deflate's bit stream, least significant bit first, written eight bytes at a time.
#pragma once

#include <cstdint>
#include <cstring>

#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "BitWriter stores its 64-bit accumulator as little-endian bytes"
#endif

namespace codec {

// The caller puts at most 56 bits between flushes; every flush writes eight bytes, so the
// output needs eight bytes of room beyond the last whole byte.
class BitWriter
{
public:
    explicit BitWriter(unsigned char* out) : m_out(out) {}

    void Put(std::uint64_t bits, int count)
    {
        m_bits |= bits << m_count;
        m_count += count;
    }
    void Flush()
    {
        std::memcpy(m_out, &m_bits, sizeof m_bits);
        m_out += m_count >> 3;
        m_bits = m_count >= 64 ? 0 : m_bits >> (m_count & ~7);
        m_count &= 7;
    }
    // Pads the last byte with zero bits.
    void AlignToByte()
    {
        Flush();
        if (m_count > 0) {
            *m_out++ = static_cast<unsigned char>(m_bits);
            m_bits = 0;
            m_count = 0;
        }
    }
    void PutBytes(const unsigned char* bytes, std::size_t size) // only when aligned
    {
        std::memcpy(m_out, bytes, size);
        m_out += size;
    }

    unsigned char* Position() const { return m_out; } // the next whole byte

private:
    unsigned char* m_out;
    std::uint64_t m_bits = 0;
    int m_count = 0;
};

} // namespace codec
