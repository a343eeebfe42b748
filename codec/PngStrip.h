// One horizontal strip of a PNG picture, filtered and deflated into an IDAT chunk of its own.
//
// The strips' deflate data concatenate into one zlib stream: the first strip starts with the
// stream's header, every strip but the last ends on a byte boundary (a sync flush, or the end
// of a stored block), the last ends the deflate data, and its chunk also takes the stream's
// checksum, which only the whole picture gives (see AppendChecksum).
//
// A strip may go out as stored deflate blocks instead: its rows as they are, framed every
// 65 535 bytes, which costs a copy and the checksums. That pays where deflate hardly shrinks
// the rows (photographs with sensor noise) and the file is only a way to the screen.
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
    // Whether the strip goes out stored where a sample of its rows shrinks too little.
    bool mayStore = false;
};

class PngStrip
{
public:
    // Filters (Sub) and deflates image rows [rows.start, rows.end), or stores them (no
    // filter) as the role allows. A strip that is not the last comes back as a complete
    // chunk, checksum included.
    static PngStrip Encode(const cv::Mat& image, cv::Range rows, const StripRole& role);

    // The last strip only: ends the zlib stream with its Adler-32 and completes the chunk.
    void AppendChecksum(std::uint32_t streamAdler);

    // The Adler-32 of the uncompressed bytes of this strip and how many there are.
    std::uint32_t Adler() const { return m_adler; }
    std::size_t RawBytes() const { return m_rawBytes; }
    bool Stored() const { return m_stored; }

    // The whole chunk: length, type, data, CRC.
    const unsigned char* Chunk() const { return m_buffer.Data(); }
    std::size_t ChunkSize() const { return m_dataBytes + 12; }

private:
    static PngStrip Deflated(const cv::Mat& image, cv::Range rows, const StripRole& role,
                             z_stream_s& stream);
    static PngStrip Stored(const cv::Mat& image, cv::Range rows, const StripRole& role);

    void StartZlibStream();
    void Deflate(z_stream_s& stream, const unsigned char* in, std::size_t size, int flush);
    void Put(const unsigned char* bytes, std::size_t size); // stored blocks only
    // Writes the chunk's length and CRC.
    void Seal();

    unsigned char* Data() const { return m_buffer.Data() + 8; }

    // Length, "IDAT", m_capacity bytes for the data, the stream's checksum and the CRC.
    PageBuffer m_buffer;
    std::size_t m_capacity = 0; // for the deflate data
    std::size_t m_dataBytes = 0;
    std::uint32_t m_adler = 1;
    std::size_t m_rawBytes = 0;
    bool m_stored = false;
    // Stored strips: the CRC of the chunk's type and data so far, kept while the bytes are
    // still in the cache, and the bytes left in the open block and in the whole strip.
    std::uint32_t m_crc = 0;
    std::size_t m_blockLeft = 0;
    std::size_t m_rawLeft = 0;
    bool m_last = false;
};

// The chunk data of a stored strip of 'rawBytes' (zlib header excluded).
std::size_t StoredBytes(std::size_t rawBytes);

} // namespace codec
