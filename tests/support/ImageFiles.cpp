/*
 * Builds picture files in memory, either by letting OpenCV encode an image and then patching bytes
 * at known offsets, or by assembling a PNG chunk by chunk. The PNG builders go through PngFile,
 * which deflates the rows and wraps each part with PngChunk, so lengths and CRCs match the data
 * even when the header and the rows disagree. The functions that break a PNG take a finished one
 * and find its first IDAT by walking the chunks. Encoding, compression or a search that fails
 * throws std::runtime_error, so no half-made file is returned.
 */
#include "tests/support/ImageFiles.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <zlib.h>

namespace testsupport {
namespace {

void put32(Bytes& out, std::uint32_t v)
{
    // Most significant byte first, as PNG stores its integers: 0x01020304 is appended as 1, 2, 3,
    // 4.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

std::uint32_t get32(const Bytes& in, std::size_t at)
{
    return std::uint32_t(in[at]) << 24 | std::uint32_t(in[at + 1]) << 16 |
           std::uint32_t(in[at + 2]) << 8 | in[at + 3];
}

Bytes deflate(const Bytes& raw)
{
    // compressBound gives the worst case, so the buffer cannot be too short; compress then
    // overwrites size with the length really written, and the resize drops the unused tail.
    uLongf size = compressBound(raw.size());
    Bytes out(size);
    if (compress(out.data(), &size, raw.data(), raw.size()) != Z_OK)
        throw std::runtime_error("compress failed");
    out.resize(size);
    return out;
}

// Offset of the first chunk of the type in a PNG file.
std::size_t findChunk(const Bytes& png, const char type[4])
{
    // Starts behind the 8-byte signature. A chunk takes 12 bytes besides its data (length, type
    // and CRC, 4 each), so one with 13 data bytes at offset 8 is followed by the next at 33.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t length = get32(png, at);
        if (std::equal(type, type + 4, png.begin() + at + 4))
            return at;
        at += 12 + length;
    }
    throw std::runtime_error("chunk not found");
}

const Bytes kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

} // namespace

Bytes Encode(const cv::Mat& image, const std::string& ext, const std::vector<int>& params)
{
    Bytes out;
    if (!cv::imencode(ext, image, out, params))
        throw std::runtime_error("imencode failed");
    return out;
}

Bytes PngChunk(const char type[4], const Bytes& data)
{
    Bytes out;
    put32(out, static_cast<std::uint32_t>(data.size()));
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(type[i]));
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length field, hence the two calls chained
    // over the separate buffers.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (!data.empty()) // crc32() with no buffer restarts the sum
        crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    put32(out, static_cast<std::uint32_t>(crc));
    return out;
}

Bytes PngFile(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType,
              const Bytes& rawRows, const std::vector<Bytes>& extraChunks)
{
    Bytes ihdr;
    put32(ihdr, width);
    put32(ihdr, height);
    // The three zeros are the compression method, the filter method and no interlacing.
    ihdr.insert(ihdr.end(), {static_cast<unsigned char>(bitDepth),
                             static_cast<unsigned char>(colourType), 0, 0, 0});
    Bytes out = kPngSignature;
    const Bytes header = PngChunk("IHDR", ihdr);
    out.insert(out.end(), header.begin(), header.end());
    // Extra chunks go between IHDR and IDAT in the caller's order, which matters for a palette
    // picture: PLTE has to come before tRNS, and both before IDAT.
    for (const auto& chunk : extraChunks)
        out.insert(out.end(), chunk.begin(), chunk.end());
    const Bytes idat = PngChunk("IDAT", deflate(rawRows));
    out.insert(out.end(), idat.begin(), idat.end());
    const Bytes end = PngChunk("IEND", {});
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

Bytes PngBomb(std::uint32_t width, std::uint32_t height)
{
    // The row data is 4096 zero bytes whatever size is declared, so the file stays small while the
    // header can claim a huge 8-bit RGB picture.
    return PngFile(width, height, 8, 2, Bytes(4096, 0));
}

Bytes PalettePngWithTransparency(int width, int height)
{
    const Bytes palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    // One alpha per palette entry from the first on: red opaque, green half transparent, blue
    // invisible. White has no entry, and PNG treats a missing one as opaque.
    const Bytes alpha = {255, 128, 0};
    Bytes rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back(0); // no filter
        // Blocks of 4 × 4 pixels that step through the palette diagonally: x = 9, y = 5 gives (2 +
        // 1) % 4 = 3, white.
        for (int x = 0; x < width; ++x)
            rows.push_back(static_cast<unsigned char>((x / 4 + y / 4) % 4));
    }
    return PngFile(width, height, 8, 3, rows, {PngChunk("PLTE", palette), PngChunk("tRNS", alpha)});
}

Bytes PngWithBadCrc(const Bytes& png)
{
    Bytes out = png;
    const std::size_t at = findChunk(out, "IDAT");
    // The CRC follows the 8 bytes of length and type and the data itself; + 3 picks its last byte.
    // Flipping all its bits guarantees a mismatch while the compressed data stays intact.
    out[at + 8 + get32(out, at) + 3] ^= 0xff;
    return out;
}

Bytes PngWithBadZlib(const Bytes& png)
{
    const std::size_t at = findChunk(png, "IDAT");
    const std::uint32_t length = get32(png, at);
    Bytes data(png.begin() + at + 8, png.begin() + at + 8 + length);
    // The first two bytes are the zlib header and stay valid, so the damage begins in the deflate
    // data behind it. PngChunk then computes a fresh CRC over the damaged bytes, which leaves the
    // fault visible to the inflater alone.
    for (std::size_t i = 2; i < data.size(); i += 3)
        data[i] ^= 0x5a;
    Bytes out(png.begin(), png.begin() + at);
    const Bytes chunk = PngChunk("IDAT", data);
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), png.begin() + at + 12 + length, png.end());
    return out;
}

Bytes JpegBomb(int width, int height)
{
    Bytes jpeg = Encode(cv::Mat(16, 16, CV_8UC3, cv::Scalar(40, 90, 200)), ".jpg");
    // Starts after the two-byte start marker; the bound keeps the writes up to i + 8 inside the
    // file. Sizes are big-endian 16-bit, so a width of 40000 (0x9C40) is stored as 0x9C, 0x40.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) { // start of frame: length, precision, h, w
            jpeg[i + 5] = static_cast<unsigned char>(height >> 8);
            jpeg[i + 6] = static_cast<unsigned char>(height);
            jpeg[i + 7] = static_cast<unsigned char>(width >> 8);
            jpeg[i + 8] = static_cast<unsigned char>(width);
            return jpeg;
        }
    throw std::runtime_error("no frame header");
}

Bytes JpegWithOrientation(const cv::Mat& image, int orientation)
{
    const Bytes jpeg = Encode(image, ".jpg", {cv::IMWRITE_JPEG_QUALITY, 100});
    // APP1: "Exif\0\0", a big-endian TIFF header and one IFD entry: Orientation (0x0112),
    // SHORT, count 1.
    Bytes exif = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3,
                  0, 0, 0, 1, 0, static_cast<unsigned char>(orientation), 0, 0, 0, 0, 0, 0};
    // The segment length counts its own two bytes but not the marker: 32 bytes of payload give 34,
    // which fits the low byte.
    Bytes out = {0xff, 0xd8, 0xff, 0xe1, 0, static_cast<unsigned char>(exif.size() + 2)};
    out.reserve(out.size() + exif.size() + jpeg.size());
    std::copy(exif.begin(), exif.end(), std::back_inserter(out));
    // Skips the encoder's own start marker, since out already begins with one.
    std::copy(jpeg.begin() + 2, jpeg.end(), std::back_inserter(out));
    return out;
}

Bytes BmpWithBadHeader()
{
    Bytes bmp = Encode(cv::Mat(8, 8, CV_8UC3, cv::Scalar(1, 2, 3)), ".bmp");
    // Offset 28 is 14 bytes of file header plus 14 into the info header; the field is a
    // little-endian 16-bit number, so the low byte comes first.
    bmp[28] = 7; // bits per pixel
    bmp[29] = 0;
    return bmp;
}

cv::Mat Oriented(const cv::Mat& upright, int orientation)
{
    cv::Mat out;
    switch (orientation) {
    case 2: cv::flip(upright, out, 1); break;
    case 3: cv::rotate(upright, out, cv::ROTATE_180); break;
    case 4: cv::flip(upright, out, 0); break;
    case 5: cv::transpose(upright, out); break;
    case 6: cv::rotate(upright, out, cv::ROTATE_90_CLOCKWISE); break;
    // A half turn followed by a transpose mirrors the picture across its other diagonal, the
    // counterpart of case 5.
    case 7: cv::rotate(upright, out, cv::ROTATE_180); cv::transpose(out, out); break;
    case 8: cv::rotate(upright, out, cv::ROTATE_90_COUNTERCLOCKWISE); break;
    default: out = upright.clone();
    }
    return out;
}

} // namespace testsupport
