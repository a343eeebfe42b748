/*
 * Reads the declared picture size from a BMP's second header, whose own length field selects the
 * layout: 12 bytes means unsigned 16-bit sides, the other known lengths signed 32-bit ones. Each
 * reader first checks that the whole header is present, which is what lets it dereference the
 * optional reads unchecked.
 */
#include "gate/BmpHeader.h"

#include <cstdint>

namespace gate {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

bool IsKnownInfoSize(std::uint32_t size)
{
    for (const std::uint32_t known : {16u, 40u, 52u, 56u, 64u, 108u, 124u})
        if (size == known)
            return true;
    return false;
}

std::optional<PictureSize> CoreSize(ByteView bmp)
{
    if (!bmp.Has(kFileHeaderSize, 12))
        return std::nullopt;
    // The sides follow the 4-byte length field: 14 + 4 = 18.
    const std::uint32_t width = *bmp.LittleEndian16(18);
    const std::uint32_t height = *bmp.LittleEndian16(20);
    if (width == 0 || height == 0)
        return std::nullopt;
    return PictureSize{width, height};
}

std::optional<PictureSize> InfoSize(ByteView bmp, std::uint32_t headerSize)
{
    // Even the shortest header here, 16 bytes, reaches offset 30, past the height's last byte at
    // 25.
    if (!bmp.Has(kFileHeaderSize, headerSize))
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(*bmp.LittleEndian32(18));
    const auto height = static_cast<std::int32_t>(*bmp.LittleEndian32(22));
    // INT32_MIN has no positive counterpart: no decoder takes it as a height.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return std::nullopt;
    // A height of -480 gives 480 rows; the negation cannot overflow, as INT32_MIN was refused
    // above.
    const auto rows = static_cast<std::uint32_t>(height < 0 ? -height : height);
    return PictureSize{static_cast<std::uint32_t>(width), rows};
}

} // namespace

std::optional<PictureSize> ReadBmpSize(ByteView bmp)
{
    if (!bmp.Has(0, 2) || bmp.data[0] != 'B' || bmp.data[1] != 'M')
        return std::nullopt;
    const auto headerSize = bmp.LittleEndian32(kFileHeaderSize);
    if (!headerSize)
        return std::nullopt;
    if (*headerSize == 12)
        return CoreSize(bmp);
    if (IsKnownInfoSize(*headerSize))
        return InfoSize(bmp, *headerSize);
    return std::nullopt;
}

} // namespace gate
