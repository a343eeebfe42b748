// A read-only view of file bytes with bounds-checked reads of the integers headers hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace gate {

struct ByteView
{
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;

    bool Has(std::size_t at, std::size_t count) const { return at <= size && count <= size - at; }

    std::optional<std::uint32_t> BigEndian16(std::size_t at) const
    {
        if (!Has(at, 2))
            return std::nullopt;
        return std::uint32_t(data[at]) << 8 | data[at + 1];
    }
    std::optional<std::uint32_t> BigEndian32(std::size_t at) const
    {
        if (!Has(at, 4))
            return std::nullopt;
        return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 |
               std::uint32_t(data[at + 2]) << 8 | data[at + 3];
    }
    std::optional<std::uint32_t> LittleEndian16(std::size_t at) const
    {
        if (!Has(at, 2))
            return std::nullopt;
        return std::uint32_t(data[at + 1]) << 8 | data[at];
    }
    std::optional<std::uint32_t> LittleEndian32(std::size_t at) const
    {
        if (!Has(at, 4))
            return std::nullopt;
        return std::uint32_t(data[at + 3]) << 24 | std::uint32_t(data[at + 2]) << 16 |
               std::uint32_t(data[at + 1]) << 8 | data[at];
    }
};

// Width and height as the container declares them.
struct PictureSize
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    std::uint64_t Pixels() const { return std::uint64_t(width) * height; }
};

// How the header says the samples are stored, which sets what the decoders hold meanwhile.
struct SampleLayout
{
    int components = 0; // JPEG components, PNG channels with alpha; 0 where not read (BMP)
    int bitsPerSample = 8;
    bool palette = false; // PNG: indices into a palette
    // JPEG: samples of all components per pixel after subsampling (3 for 4:4:4 colour,
    // 1.5 for 4:2:0).
    double samplesPerPixel = 0;
    // JPEG: progressive or in several scans, so that a decoder holds every coefficient of the
    // picture until the last scan.
    bool wholeImageCoefficients = false;
};

} // namespace gate
