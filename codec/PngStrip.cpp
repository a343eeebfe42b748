#include "codec/PngStrip.h"

#include "codec/BigEndian.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include <zlib.h>

namespace codec {
namespace {

// Rows go to zlib in batches of about this size: fewer calls for narrow pictures, and the
// filtered rows stay in the core's cache until they are compressed.
constexpr std::size_t kBatchBytes = 128 * 1024;
constexpr unsigned char kSubFilter = 1;
// Deflate with a 32 KiB window at the fastest level; (0x78 * 256 + 0x01) % 31 == 0.
constexpr unsigned char kZlibHeader[2] = {0x78, 0x01};
// A sync flush adds an empty stored block, and deflateBound() does not count it.
constexpr std::size_t kFlushSlack = 64;

[[noreturn]] void CompressionFailed()
{
    throw std::runtime_error("PNG 数据压缩失败。");
}

// A raw deflate stream (the strips share one zlib header and checksum): OpenCV's defaults
// of level 1 and run-length matching, which suit filtered photographs well and fast.
class Deflater
{
public:
    Deflater()
    {
        const int status = deflateInit2(&m_stream, 1, Z_DEFLATED, -15, 8, Z_RLE);
        if (status == Z_MEM_ERROR)
            throw std::bad_alloc();
        if (status != Z_OK)
            CompressionFailed();
    }
    ~Deflater() { deflateEnd(&m_stream); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    z_stream& Stream() { return m_stream; }

private:
    z_stream m_stream{};
};

// The Sub filter: each byte less the same channel of the pixel to its left.
void FilterGreyRow(const unsigned char* in, unsigned char* out, int width)
{
    out[0] = in[0];
    for (int x = 1; x < width; ++x)
        out[x] = static_cast<unsigned char>(in[x] - in[x - 1]);
}

template <int Red, int Blue>
void FilterColourRow(const unsigned char* in, unsigned char* out, int width)
{
    unsigned char r = 0, g = 0, b = 0;
    for (int x = 0; x < width; ++x, in += 3, out += 3) {
        out[0] = static_cast<unsigned char>(in[Red] - r);
        out[1] = static_cast<unsigned char>(in[1] - g);
        out[2] = static_cast<unsigned char>(in[Blue] - b);
        r = in[Red];
        g = in[1];
        b = in[Blue];
    }
}

void FilterRow(const unsigned char* in, unsigned char* out, int width, int channels, bool swap)
{
    out[0] = kSubFilter;
    if (channels == 1)
        FilterGreyRow(in, out + 1, width);
    else if (swap)
        FilterColourRow<2, 0>(in, out + 1, width);
    else
        FilterColourRow<0, 2>(in, out + 1, width);
}

} // namespace

// Hands zlib the input and collects what it gives until it has taken everything and, for a
// flush, finished it. The buffer was sized by deflateBound(), so it cannot run out.
void PngStrip::Deflate(z_stream_s& stream, const unsigned char* in, std::size_t size, int flush)
{
    stream.next_in = const_cast<unsigned char*>(in);
    stream.avail_in = static_cast<unsigned>(size);
    for (;;) {
        const std::size_t room = std::min<std::size_t>(m_capacity - m_dataBytes, UINT_MAX);
        stream.next_out = m_buffer.Data() + 8 + m_dataBytes;
        stream.avail_out = static_cast<unsigned>(room);
        const int status = deflate(&stream, flush);
        m_dataBytes += room - stream.avail_out;
        if (status == Z_STREAM_END)
            return;
        if (flush != Z_FINISH && stream.avail_in == 0 && stream.avail_out != 0)
            return;
        // No progress with room to spare, or no room left: neither happens to a sound stream.
        if (status == Z_STREAM_ERROR || status == Z_BUF_ERROR || stream.avail_out == 0)
            CompressionFailed();
    }
}

PngStrip PngStrip::Encode(const cv::Mat& image, cv::Range rows, const StripRole& role)
{
    const int channels = image.channels();
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(image.cols) * channels;
    const std::size_t rowsPerBatch = std::max<std::size_t>(1, kBatchBytes / rowBytes);

    PngStrip strip;
    strip.m_rawBytes = rowBytes * static_cast<std::size_t>(rows.size());
    Deflater deflater;
    // Room for everything, so the buffer is never copied: the header, the worst case of the
    // data, the flush, and the stream's checksum in case this is the last strip.
    strip.m_capacity =
        sizeof kZlibHeader + deflateBound(&deflater.Stream(), strip.m_rawBytes) + kFlushSlack;
    strip.m_buffer = PageBuffer(8 + strip.m_capacity + 4 + 4);
    if (role.first) {
        std::memcpy(strip.m_buffer.Data() + 8, kZlibHeader, sizeof kZlibHeader);
        strip.m_dataBytes = sizeof kZlibHeader;
    }

    std::unique_ptr<unsigned char[]> batch(
        new unsigned char[rowBytes * std::min<std::size_t>(rowsPerBatch, rows.size())]);
    for (int y = rows.start; y < rows.end;) {
        const int count = static_cast<int>(std::min<std::size_t>(rowsPerBatch, rows.end - y));
        for (int i = 0; i < count; ++i)
            FilterRow(image.ptr(y + i), batch.get() + i * rowBytes, image.cols, channels,
                      role.swapRedBlue);
        const std::size_t bytes = rowBytes * count;
        strip.m_adler = static_cast<std::uint32_t>(adler32_z(strip.m_adler, batch.get(), bytes));
        strip.Deflate(deflater.Stream(), batch.get(), bytes, Z_NO_FLUSH);
        y += count;
    }
    strip.Deflate(deflater.Stream(), nullptr, 0, role.last ? Z_FINISH : Z_SYNC_FLUSH);
    if (!role.last)
        strip.Seal();
    return strip;
}

void PngStrip::AppendChecksum(std::uint32_t streamAdler)
{
    PutBigEndian32(m_buffer.Data() + 8 + m_dataBytes, streamAdler);
    m_dataBytes += 4;
    Seal();
}

void PngStrip::Seal()
{
    if (m_dataBytes > 0x7fffffff)
        throw std::runtime_error("图像过大，无法编码为 PNG。");
    unsigned char* chunk = m_buffer.Data();
    PutBigEndian32(chunk, static_cast<std::uint32_t>(m_dataBytes));
    std::memcpy(chunk + 4, "IDAT", 4);
    const auto crc = crc32_z(0, chunk + 4, 4 + m_dataBytes);
    PutBigEndian32(chunk + 8 + m_dataBytes, static_cast<std::uint32_t>(crc));
}

} // namespace codec
