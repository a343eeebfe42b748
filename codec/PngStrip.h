// One horizontal strip of a PNG picture, filtered and deflated into an IDAT chunk of its own.
//
// The strips' deflate data concatenate into one zlib stream: the first strip starts with the
// stream's header, every strip but the last ends on a byte boundary with a sync flush, the
// last ends the deflate data, and its chunk also takes the stream's checksum, which only the
// whole picture gives (see AppendChecksum).
#pragma once

#include "codec/PageBuffer.h"

#include <cstddef>
#include <cstdint>

#include <opencv2/core.hpp>

struct z_stream_s;

namespace codec {

struct StripRole
{
    bool first = false;
    bool last = false;
    bool swapRedBlue = false; // BGR in, RGB out
};

class PngStrip
{
public:
    // Filters (Sub) and deflates image rows [rows.start, rows.end). A strip that is not the
    // last comes back as a complete chunk, checksum included.
    static PngStrip Encode(const cv::Mat& image, cv::Range rows, const StripRole& role);

    // The last strip only: ends the zlib stream with its Adler-32 and completes the chunk.
    void AppendChecksum(std::uint32_t streamAdler);

    // The Adler-32 of the uncompressed bytes of this strip and how many there are.
    std::uint32_t Adler() const { return m_adler; }
    std::size_t RawBytes() const { return m_rawBytes; }

    // The whole chunk: length, type, data, CRC.
    const unsigned char* Chunk() const { return m_buffer.Data(); }
    std::size_t ChunkSize() const { return m_dataBytes + 12; }

private:
    void Deflate(z_stream_s& stream, const unsigned char* in, std::size_t size, int flush);
    void Seal(); // writes the chunk's length and CRC

    // Length, "IDAT", m_capacity bytes for the data, the stream's checksum and the CRC.
    PageBuffer m_buffer;
    std::size_t m_capacity = 0; // for the deflate data
    std::size_t m_dataBytes = 0;
    std::uint32_t m_adler = 1;
    std::size_t m_rawBytes = 0;
};

} // namespace codec
