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
constexpr unsigned char kNoFilter = 0;
constexpr unsigned char kSubFilter = 1;
// Deflate with a 32 KiB window at the fastest level; (0x78 * 256 + 0x01) % 31 == 0.
constexpr unsigned char kZlibHeader[2] = {0x78, 0x01};
// A sync flush adds an empty stored block, and deflateBound() does not count it.
constexpr std::size_t kFlushSlack = 64;

// A stored block holds at most 65 535 bytes behind its five bytes of frame.
constexpr std::size_t kStoredBlockBytes = 65535;
constexpr std::size_t kStoredFrameBytes = 5;

// The sample: runs of rows of about this size, spread evenly over the strip, so that a
// strip that starts in a flat border is not taken for a flat one. Strips smaller than twice
// the sample are deflated whole and judged by the result.
constexpr int kSampleRuns = 4;
constexpr std::size_t kSampleRunBytes = 8 * 1024;
// A strip is stored where deflate leaves more than this share of its bytes: a stored strip is
// then at most 1 / 0.85 = 1.18 times the deflated one, and never larger than its rows. Below
// it lie all the photographs measured, grey and colour, with their sensor noise (0.26-0.80
// whole, equalized grey the highest), so they keep today's size; above it, near-random
// content, where deflate buys nothing for its time.
constexpr double kStoreAbove = 0.85;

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

// The row's bytes in the file's channel order, without a filter.
void SwapRedBlue(const unsigned char* in, unsigned char* out, int width)
{
    for (int x = 0; x < width; ++x, in += 3, out += 3) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
    }
}

std::size_t RowBytesOf(const cv::Mat& image)
{
    return 1 + static_cast<std::size_t>(image.cols) * image.channels();
}

// Feeds zlib and throws away what it gives, counting it.
std::size_t CountDeflated(z_stream& stream, const unsigned char* in, std::size_t size, int flush)
{
    unsigned char sink[16 * 1024];
    std::size_t produced = 0;
    stream.next_in = const_cast<unsigned char*>(in);
    stream.avail_in = static_cast<unsigned>(size);
    for (;;) {
        stream.next_out = sink;
        stream.avail_out = sizeof sink;
        const int status = deflate(&stream, flush);
        produced += sizeof sink - stream.avail_out;
        if (status == Z_STREAM_END || (flush != Z_FINISH && stream.avail_in == 0))
            return produced;
        if (status == Z_STREAM_ERROR)
            CompressionFailed();
    }
}

// The share of its bytes that deflate leaves of the sample of the strip's rows, filtered as
// they would be.
double SampleShare(const cv::Mat& image, cv::Range rows, bool swap, z_stream& stream)
{
    const std::size_t rowBytes = RowBytesOf(image);
    const int runRows = static_cast<int>((kSampleRunBytes + rowBytes - 1) / rowBytes);
    std::unique_ptr<unsigned char[]> run(new unsigned char[rowBytes * runRows]);
    std::size_t in = 0, out = 0;
    for (int k = 0; k < kSampleRuns; ++k) {
        const int start =
            rows.start +
            static_cast<int>(static_cast<long long>(rows.size() - runRows) * k / (kSampleRuns - 1));
        for (int i = 0; i < runRows; ++i)
            FilterRow(image.ptr(start + i), run.get() + i * rowBytes, image.cols, image.channels(),
                      swap);
        const std::size_t bytes = rowBytes * runRows;
        out +=
            CountDeflated(stream, run.get(), bytes, k + 1 == kSampleRuns ? Z_FINISH : Z_NO_FLUSH);
        in += bytes;
    }
    return static_cast<double>(out) / static_cast<double>(in);
}

} // namespace

std::size_t StoredBytes(std::size_t rawBytes)
{
    const std::size_t blocks =
        std::max<std::size_t>(1, (rawBytes + kStoredBlockBytes - 1) / kStoredBlockBytes);
    return rawBytes + blocks * kStoredFrameBytes;
}

// Hands zlib the input and collects what it gives until it has taken everything and, for a
// flush, finished it. The buffer was sized by deflateBound(), so it cannot run out.
void PngStrip::Deflate(z_stream_s& stream, const unsigned char* in, std::size_t size, int flush)
{
    stream.next_in = const_cast<unsigned char*>(in);
    stream.avail_in = static_cast<unsigned>(size);
    for (;;) {
        const std::size_t room = std::min<std::size_t>(m_capacity - m_dataBytes, UINT_MAX);
        stream.next_out = Data() + m_dataBytes;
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
    Deflater deflater;
    if (!role.mayStore)
        return Deflated(image, rows, role, deflater.Stream());
    const std::size_t rawBytes = RowBytesOf(image) * static_cast<std::size_t>(rows.size());
    if (rawBytes >= 2 * kSampleRuns * kSampleRunBytes) {
        if (SampleShare(image, rows, role.swapRedBlue, deflater.Stream()) > kStoreAbove)
            return Stored(image, rows, role);
        if (deflateReset(&deflater.Stream()) != Z_OK)
            CompressionFailed();
    }
    PngStrip strip = Deflated(image, rows, role, deflater.Stream());
    const std::size_t header = role.first ? sizeof kZlibHeader : 0;
    if (static_cast<double>(strip.m_dataBytes - header) > kStoreAbove * rawBytes)
        return Stored(image, rows, role);
    return strip;
}

PngStrip PngStrip::Deflated(const cv::Mat& image, cv::Range rows, const StripRole& role,
                            z_stream_s& stream)
{
    const int channels = image.channels();
    const std::size_t rowBytes = RowBytesOf(image);
    const std::size_t rowsPerBatch = std::max<std::size_t>(1, kBatchBytes / rowBytes);

    PngStrip strip;
    strip.m_rawBytes = rowBytes * static_cast<std::size_t>(rows.size());
    // Room for everything, so the buffer is never copied: the header, the worst case of the
    // data, the flush, and the stream's checksum in case this is the last strip.
    strip.m_capacity = sizeof kZlibHeader + deflateBound(&stream, strip.m_rawBytes) + kFlushSlack;
    strip.m_buffer = PageBuffer(8 + strip.m_capacity + 4 + 4);
    if (role.first)
        strip.StartZlibStream();

    std::unique_ptr<unsigned char[]> batch(
        new unsigned char[rowBytes * std::min<std::size_t>(rowsPerBatch, rows.size())]);
    for (int y = rows.start; y < rows.end;) {
        const int count = static_cast<int>(std::min<std::size_t>(rowsPerBatch, rows.end - y));
        for (int i = 0; i < count; ++i)
            FilterRow(image.ptr(y + i), batch.get() + i * rowBytes, image.cols, channels,
                      role.swapRedBlue);
        const std::size_t bytes = rowBytes * count;
        strip.m_adler = static_cast<std::uint32_t>(adler32_z(strip.m_adler, batch.get(), bytes));
        strip.Deflate(stream, batch.get(), bytes, Z_NO_FLUSH);
        y += count;
    }
    strip.Deflate(stream, nullptr, 0, role.last ? Z_FINISH : Z_SYNC_FLUSH);
    if (!role.last)
        strip.Seal();
    return strip;
}

// The rows unfiltered, each followed by its checksums while it is still in the cache.
PngStrip PngStrip::Stored(const cv::Mat& image, cv::Range rows, const StripRole& role)
{
    const std::size_t pixelBytes = static_cast<std::size_t>(image.cols) * image.channels();
    const bool swap = role.swapRedBlue && image.channels() == 3;

    PngStrip strip;
    strip.m_stored = true;
    strip.m_last = role.last;
    strip.m_rawBytes = (1 + pixelBytes) * static_cast<std::size_t>(rows.size());
    strip.m_rawLeft = strip.m_rawBytes;
    strip.m_capacity = sizeof kZlibHeader + StoredBytes(strip.m_rawBytes);
    strip.m_buffer = PageBuffer(8 + strip.m_capacity + 4 + 4);
    strip.m_crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const unsigned char*>("IDAT"), 4));
    if (role.first)
        strip.StartZlibStream();

    std::unique_ptr<unsigned char[]> swapped(swap ? new unsigned char[pixelBytes] : nullptr);
    for (int y = rows.start; y < rows.end; ++y) {
        const unsigned char* row = image.ptr(y);
        if (swap) {
            SwapRedBlue(row, swapped.get(), image.cols);
            row = swapped.get();
        }
        strip.m_adler = static_cast<std::uint32_t>(adler32_z(strip.m_adler, &kNoFilter, 1));
        strip.m_adler = static_cast<std::uint32_t>(adler32_z(strip.m_adler, row, pixelBytes));
        strip.Put(&kNoFilter, 1);
        strip.Put(row, pixelBytes);
    }
    if (!role.last)
        strip.Seal();
    return strip;
}

void PngStrip::StartZlibStream()
{
    std::memcpy(Data(), kZlibHeader, sizeof kZlibHeader);
    m_dataBytes = sizeof kZlibHeader;
    m_crc = static_cast<std::uint32_t>(crc32(m_crc, kZlibHeader, sizeof kZlibHeader));
}

// Copies bytes of the rows into the stored blocks, opening the next block where one is full.
void PngStrip::Put(const unsigned char* bytes, std::size_t size)
{
    while (size > 0) {
        if (m_blockLeft == 0) {
            const std::size_t length = std::min(kStoredBlockBytes, m_rawLeft);
            unsigned char* frame = Data() + m_dataBytes;
            frame[0] = m_last && length == m_rawLeft ? 1 : 0; // the stream's last block?
            frame[1] = static_cast<unsigned char>(length);
            frame[2] = static_cast<unsigned char>(length >> 8);
            frame[3] = static_cast<unsigned char>(~length);
            frame[4] = static_cast<unsigned char>(~length >> 8);
            m_crc = static_cast<std::uint32_t>(crc32_z(m_crc, frame, kStoredFrameBytes));
            m_dataBytes += kStoredFrameBytes;
            m_blockLeft = length;
        }
        const std::size_t n = std::min(size, m_blockLeft);
        unsigned char* out = Data() + m_dataBytes;
        std::memcpy(out, bytes, n);
        m_crc = static_cast<std::uint32_t>(crc32_z(m_crc, out, n));
        m_dataBytes += n;
        m_blockLeft -= n;
        m_rawLeft -= n;
        bytes += n;
        size -= n;
    }
}

void PngStrip::AppendChecksum(std::uint32_t streamAdler)
{
    PutBigEndian32(Data() + m_dataBytes, streamAdler);
    if (m_stored)
        m_crc = static_cast<std::uint32_t>(crc32(m_crc, Data() + m_dataBytes, 4));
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
    const auto crc = m_stored ? m_crc : crc32_z(0, chunk + 4, 4 + m_dataBytes);
    PutBigEndian32(chunk + 8 + m_dataBytes, static_cast<std::uint32_t>(crc));
}

} // namespace codec
