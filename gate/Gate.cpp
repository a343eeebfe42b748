/*
 * Judges a file held in memory, cheapest checks first: emptiness, signature, header, then the
 * limits on pixels, scans and segments. One verdict is filled in along the way, so a refusal still
 * carries the format and whatever else was read by then. The bytes are moved into it only after
 * every check has passed.
 */
#include "gate/Gate.h"

#include "gate/BmpHeader.h"
#include "gate/JpegHeader.h"
#include "gate/PngHeader.h"

namespace gate {
namespace {

Verdict Refuse(Verdict verdict, Refusal why)
{
    verdict.refusal = why;
    return verdict;
}

std::optional<PictureSize> ReadSize(Verdict& verdict, ByteView view)
{
    switch (verdict.format) {
    case Format::Png:
        verdict.samples = ReadPngSamples(view);
        return ReadPngSize(view);
    case Format::Bmp:
        return ReadBmpSize(view);
    case Format::Jpeg: {
        const auto layout = ReadJpegLayout(view, {kMaxScans, kMaxSegments});
        if (!layout)
            return std::nullopt;
        verdict.scans = layout->scans;
        verdict.segments = layout->segments;
        verdict.samples = layout->samples;
        // Set also when counting stopped at a limit, but such a file is refused anyway.
        verdict.cutShort = !layout->ended;
        return layout->size;
    }
    case Format::Unknown:
        break;
    }
    return std::nullopt;
}

} // namespace

Verdict Inspect(std::vector<std::uint8_t> file)
{
    Verdict verdict;
    // Points into the vector's own storage, so it must not be used once the file is filtered or
    // moved below.
    const ByteView view{file.data(), file.size()};
    if (file.empty())
        return Refuse(std::move(verdict), Refusal::Empty);
    verdict.format = RecogniseFormat(view);
    if (verdict.format == Format::Unknown)
        return Refuse(std::move(verdict), Refusal::Unsupported);
    const auto size = ReadSize(verdict, view);
    if (!size) // a JPEG's frame header may lie beyond where the count of segments stopped
        return Refuse(std::move(verdict), verdict.segments > kMaxSegments ? Refusal::TooManySegments
                                                                          : Refusal::BadHeader);
    verdict.size = *size;
    // The product is 64-bit and cannot wrap; 20000 x 10000 is exactly the limit and passes.
    if (size->Pixels() > kMaxPixels)
        return Refuse(std::move(verdict), Refusal::TooManyPixels);
    // Counting stops one past the limit, so 101 here means "more than 100", not the true number.
    if (verdict.scans > kMaxScans)
        return Refuse(std::move(verdict), Refusal::TooManyScans);
    if (verdict.segments > kMaxSegments)
        return Refuse(std::move(verdict), Refusal::TooManySegments);
    if (verdict.format == Format::Png)
        KeepPixelChunks(file);
    verdict.bytes = std::move(file);
    return verdict;
}

} // namespace gate
