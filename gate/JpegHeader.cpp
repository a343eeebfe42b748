#include "gate/JpegHeader.h"

#include <algorithm>

namespace gate {
namespace {

constexpr std::uint8_t kStartOfImage = 0xd8;
constexpr std::uint8_t kEndOfImage = 0xd9;
constexpr std::uint8_t kStartOfScan = 0xda;

// Markers without a length: TEM and the restart markers (and a repeated SOI).
bool StandsAlone(std::uint8_t marker)
{
    return marker == 0x01 || (marker >= 0xd0 && marker <= kStartOfImage);
}

// SOF0..SOF15 less DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameHeader(std::uint8_t marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// The next marker at or after 'at', as the decoders find it: anything up to an 0xFF is
// skipped, fill bytes (more 0xFF) are skipped, and 0xFF 0x00 is a stuffed data byte. Inside
// a scan's entropy-coded data the restart markers belong to the scan and are passed over.
// Returns the position of the marker code, or nothing at the end of the data.
std::optional<std::size_t> NextMarker(ByteView jpeg, std::size_t at, bool inScan)
{
    while (at < jpeg.size) {
        if (jpeg.data[at] != 0xff) {
            ++at;
            continue;
        }
        while (at < jpeg.size && jpeg.data[at] == 0xff)
            ++at;
        if (at >= jpeg.size)
            return std::nullopt;
        const std::uint8_t code = jpeg.data[at];
        if (code == 0x00 || (inScan && code >= 0xd0 && code <= 0xd7)) {
            ++at;
            continue;
        }
        return at;
    }
    return std::nullopt;
}

std::optional<PictureSize> FrameSize(ByteView jpeg, std::size_t segment, std::uint32_t length)
{
    // precision, height, width, component count
    if (length < 8 || !jpeg.Has(segment, length))
        return std::nullopt;
    const std::uint32_t height = *jpeg.BigEndian16(segment + 3);
    const std::uint32_t width = *jpeg.BigEndian16(segment + 5);
    if (width == 0 || height == 0)
        return std::nullopt;
    return PictureSize{width, height};
}

// SOF2, SOF6, SOF10 and SOF14.
bool IsProgressive(std::uint8_t marker)
{
    return marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
}

// The components and their sampling factors; left at their defaults when the frame header is
// too short to list them (the decoders refuse such a file anyway).
SampleLayout FrameSamples(ByteView jpeg, std::size_t segment, std::uint32_t length,
                          std::uint8_t marker)
{
    SampleLayout samples;
    samples.bitsPerSample = jpeg.data[segment + 2];
    samples.wholeImageCoefficients = IsProgressive(marker);
    const int count = jpeg.data[segment + 7];
    if (length < 8u + 3u * count || count == 0)
        return samples;
    int largestH = 1, largestV = 1, blocks = 0;
    for (int c = 0; c < count; ++c) {
        const std::uint8_t factors = jpeg.data[segment + 8 + 3 * c + 1];
        largestH = std::max(largestH, factors >> 4);
        largestV = std::max(largestV, factors & 15);
        blocks += (factors >> 4) * (factors & 15);
    }
    samples.components = count;
    samples.samplesPerPixel = double(blocks) / (largestH * largestV);
    return samples;
}

} // namespace

std::optional<JpegLayout> ReadJpegLayout(ByteView jpeg, JpegLimits limits)
{
    if (!jpeg.Has(0, 2) || jpeg.data[0] != 0xff || jpeg.data[1] != kStartOfImage)
        return std::nullopt;
    std::optional<PictureSize> size;
    SampleLayout samples;
    int scans = 0;
    int segments = 0;
    std::size_t at = 2;
    bool inScan = false;
    bool ended = false;
    while (scans <= limits.scans && segments <= limits.segments) {
        const auto marker = NextMarker(jpeg, at, inScan);
        if (!marker)
            break;
        const std::uint8_t code = jpeg.data[*marker];
        at = *marker + 1;
        inScan = false;
        if (code == kEndOfImage) {
            ended = true;
            break;
        }
        if (StandsAlone(code))
            continue;
        auto length = jpeg.BigEndian16(at);
        if (!length)
            break;
        // A length below its own two bytes is taken as those two, as the decoders do: they
        // read on from there, and so must the count.
        length = std::max<std::uint32_t>(*length, 2);
        if (IsFrameHeader(code) && !size) {
            size = FrameSize(jpeg, at, *length);
            if (!size)
                return std::nullopt;
            samples = FrameSamples(jpeg, at, *length, code);
        }
        if (code == kStartOfScan) {
            if (!size)
                return std::nullopt; // a scan before any frame header
            ++scans;
            inScan = true;
        } else {
            ++segments;
        }
        at += *length;
    }
    if (!size && segments <= limits.segments)
        return std::nullopt;
    // Several scans of a sequential picture each carry some of the components.
    samples.wholeImageCoefficients = samples.wholeImageCoefficients || scans > 1;
    return JpegLayout{size, scans, segments, samples, ended};
}

} // namespace gate
