/*
 * Compares the leading bytes with each format's signature in turn; data shorter than a signature
 * fails that comparison, so empty input ends as Unknown.
 */
#include "gate/Format.h"

#include <cstring>

namespace gate {
namespace {

bool StartsWith(ByteView bytes, const char* signature, std::size_t length)
{
    return bytes.Has(0, length) && std::memcmp(bytes.data, signature, length) == 0;
}

} // namespace

Format RecogniseFormat(ByteView bytes)
{
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8))
        return Format::Png;
    if (StartsWith(bytes, "\xff\xd8\xff", 3))
        return Format::Jpeg;
    if (StartsWith(bytes, "BM", 2))
        return Format::Bmp;
    return Format::Unknown;
}

} // namespace gate
