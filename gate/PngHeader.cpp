/*
 * Works on the raw bytes of a PNG without decoding them. The size and sample layout are read at
 * fixed offsets in the first chunk. ReadPngSize checks that this chunk is a 13-byte IHDR, so it
 * belongs before ReadPngSamples, which checks only that its two bytes exist. KeepPixelChunks walks
 * the chunks by their lengths and compacts the buffer it reads from.
 */
#include "gate/PngHeader.h"

#include <algorithm>
#include <cstring>

namespace gate {
namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kChunkFrame = 12; // length, type, CRC
constexpr std::uint32_t kLargestLength = 0x7fffffff;

bool IsType(const std::uint8_t* type, const char* name)
{
    return std::memcmp(type, name, 4) == 0;
}

bool MakesPixels(const std::uint8_t* type)
{
    for (const char* name : {"IHDR", "PLTE", "tRNS", "IDAT", "IEND"})
        if (IsType(type, name))
            return true;
    return false;
}

} // namespace

std::optional<PictureSize> ReadPngSize(ByteView png)
{
    const auto length = png.BigEndian32(kSignatureSize);
    if (!length || *length != 13 || !png.Has(kSignatureSize + 4, 4) ||
        !IsType(png.data + kSignatureSize + 4, "IHDR"))
        return std::nullopt;
    // Signature, length and type take 8 + 4 + 4 bytes, so the width starts at 16, the height at 20
    // and the rest of IHDR at 24.
    const auto width = png.BigEndian32(16);
    const auto height = png.BigEndian32(20);
    // The rest of IHDR (depth, colour type, methods) and its CRC end the header.
    if (!width || !height || !png.Has(24, 9))
        return std::nullopt;
    if (*width == 0 || *height == 0 || *width > kLargestLength || *height > kLargestLength)
        return std::nullopt;
    return PictureSize{*width, *height};
}

SampleLayout ReadPngSamples(ByteView png)
{
    SampleLayout samples;
    if (!png.Has(24, 2))
        return samples;
    samples.bitsPerSample = png.data[24];
    switch (png.data[25]) { // colour type
    case 0:
        samples.components = 1;
        break;
    case 2:
        samples.components = 3;
        break;
    case 3:
        samples.components = 1;
        samples.palette = true;
        break;
    case 4:
        samples.components = 2;
        break;
    case 6:
        samples.components = 4;
        break;
    default:
        break;
    }
    return samples;
}

// The kept chunks move towards the front; what is written never overtakes what is read.
void KeepPixelChunks(std::vector<std::uint8_t>& png)
{
    const ByteView view{png.data(), png.size()};
    std::size_t kept = std::min(png.size(), kSignatureSize);
    std::size_t at = kSignatureSize;
    while (view.Has(at, 8)) {
        // The loop condition covers the length and type read here. All facts about a chunk are
        // taken before the move below, which may overwrite its header.
        const std::uint32_t length = *view.BigEndian32(at);
        const bool pixels = MakesPixels(png.data() + at + 4);
        const bool end = IsType(png.data() + at + 4, "IEND");
        // An IHDR of length 13 takes 25 bytes; an out-of-range length counts as running to the end
        // of the file.
        const std::size_t whole =
            length > kLargestLength ? png.size() - at : std::size_t(length) + kChunkFrame;
        const std::size_t present = std::min(whole, png.size() - at);
        if (pixels) {
            // Source and target can overlap, hence memmove: dropping a 20-byte chunk leaves 'kept'
            // 20 behind 'at'.
            std::memmove(png.data() + kept, png.data() + at, present);
            kept += present;
        }
        if (end || present < whole || length > kLargestLength)
            break;
        at += whole;
    }
    png.resize(kept);
}

} // namespace gate
