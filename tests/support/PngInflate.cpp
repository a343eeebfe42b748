/*
 * Decodes a narrow kind of PNG, 8-bit grey or RGB without interlacing, with strict checks and only
 * zlib's help. InflatePng walks the chunks, verifying each CRC and joining the IDAT data into one
 * stream, then inflates that stream, undoes the row filters in place and copies the rows into an
 * OpenCV matrix. The first problem met ends the work through Fail, which gives an empty result
 * and, if the caller passed a string, the reason.
 */
#include "tests/support/PngInflate.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <zlib.h>

namespace testsupport {
namespace {

std::uint32_t BigEndian32(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Returns the empty optional itself so that a check can report and leave in one statement; why may
// be null.
std::optional<cv::Mat> Fail(std::string* why, const std::string& text)
{
    if (why)
        *why = text;
    return std::nullopt;
}

int Paeth(int a, int b, int c)
{
    // Picks the neighbour nearest to a + b - c, with ties going to a, then b, then c. For a = 10,
    // b = 20, c = 10 the estimate is 20, so b wins.
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// Undoes every filter in place, the book's way, one byte at a time.
bool Unfilter(std::vector<unsigned char>& data, int rows, std::size_t rowBytes, int bpp)
{
    for (int y = 0; y < rows; ++y) {
        // A row is stored as one filter byte followed by rowBytes of pixels, hence the step of
        // rowBytes + 1.
        unsigned char* row = &data[y * (rowBytes + 1)];
        // Points past the filter byte of the previous row, which is already restored by now; the
        // predictors need restored values, so rows must run top to bottom.
        const unsigned char* above = y > 0 ? row - (rowBytes + 1) + 1 : nullptr;
        const int type = row[0];
        unsigned char* x = row + 1;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // The left neighbour is the same channel of the previous pixel, bpp bytes back.
            // Neighbours outside the picture count as 0.
            const int a = i >= std::size_t(bpp) ? x[i - bpp] : 0;
            const int b = above ? above[i] : 0;
            const int c = above && i >= std::size_t(bpp) ? above[i - bpp] : 0;
            int predicted = 0;
            switch (type) {
            case 0: predicted = 0; break;
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            case 3: predicted = (a + b) / 2; break;
            case 4: predicted = Paeth(a, b, c); break;
            default: return false;
            }
            // The sum wraps modulo 256, as PNG filters require: 250 + 10 becomes 4.
            x[i] = static_cast<unsigned char>(x[i] + predicted);
        }
    }
    return true;
}

} // namespace

std::optional<cv::Mat> InflatePng(const std::vector<unsigned char>& png, std::string* why)
{
    static const unsigned char kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0)
        return Fail(why, "no PNG signature");
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> stream;
    bool ended = false;
    for (std::size_t at = 8; at < png.size();) {
        // 12 bytes is the smallest chunk, one without data. Checking this first keeps the
        // subtraction in the length check below from wrapping around.
        if (png.size() - at < 12)
            return Fail(why, "truncated chunk");
        const std::size_t length = BigEndian32(&png[at]);
        if (length > png.size() - at - 12)
            return Fail(why, "chunk longer than the file");
        const unsigned char* type = &png[at + 4];
        const unsigned char* data = type + 4;
        const auto crc = static_cast<std::uint32_t>(crc32(0, type, 4 + length));
        if (crc != BigEndian32(data + length))
            return Fail(why, "bad CRC in " + std::string(reinterpret_cast<const char*>(type), 4));
        if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
            width = static_cast<int>(BigEndian32(data));
            height = static_cast<int>(BigEndian32(data + 4));
            if (data[8] != 8 || (data[9] != 0 && data[9] != 2) || data[10] || data[11] || data[12])
                return Fail(why, "not 8-bit grey or RGB without interlacing");
            channels = data[9] == 0 ? 1 : 3;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            stream.insert(stream.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            // True only for an empty IEND that closes the file, so bytes after it make the decode
            // fail.
            ended = at + 12 == png.size();
        }
        at += 12 + length;
    }
    // channels stays 0 until a 13-byte IHDR has been accepted, and a size too large for int turns
    // negative and is refused here.
    if (!ended || channels == 0 || width <= 0 || height <= 0)
        return Fail(why, "no IHDR, or no IEND at the end");
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    // A 4 × 3 RGB picture needs 3 × (12 + 1) = 39 bytes and gets 40. A stream that is one byte too
    // long then fills the spare byte and shows up in produced, instead of looking complete.
    std::vector<unsigned char> rows((rowBytes + 1) * height + 1); // one byte more: none may come
    uLongf produced = static_cast<uLongf>(rows.size());
    uLong consumed = static_cast<uLong>(stream.size());
    // uncompress2 also reports how much input it used, which exposes bytes left over behind the
    // zlib stream.
    const int status = uncompress2(rows.data(), &produced, stream.data(), &consumed);
    if (status != Z_OK)
        return Fail(why, "inflate: " + std::to_string(status));
    if (produced != rows.size() - 1 || consumed != stream.size())
        return Fail(why, "the stream holds " + std::to_string(produced) + " bytes, not " +
                             std::to_string(rows.size() - 1) + ", or data after its end");
    if (!Unfilter(rows, height, rowBytes, channels))
        return Fail(why, "unknown filter type");
    cv::Mat picture(height, width, CV_8UC(channels));
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = &rows[y * (rowBytes + 1) + 1];
        unsigned char* out = picture.ptr(y);
        // PNG stores RGB and OpenCV expects BGR, so the index 2 - k swaps red and blue; grey is
        // copied as it is.
        for (std::size_t i = 0; i < rowBytes; i += channels)
            for (int k = 0; k < channels; ++k)
                out[i + k] = row[i + (channels == 3 ? 2 - k : k)];
    }
    return picture;
}

} // namespace testsupport
