// Any bytes through the gate: recognition, each header parser, the scan and segment counts
// and the PNG chunk filter, with the promises the decoders rely on checked.
#include "gate/BmpHeader.h"
#include "gate/Gate.h"
#include "gate/JpegHeader.h"
#include "gate/PngHeader.h"

#include <algorithm>
#include <cstdlib>

namespace {

void Require(bool promise)
{
    if (!promise)
        std::abort();
}

void CheckParsers(gate::ByteView view)
{
    for (const auto& size : {gate::ReadPngSize(view), gate::ReadBmpSize(view)})
        if (size)
            Require(size->width > 0 && size->height > 0);
    for (const int limit : {0, 1, gate::kMaxScans}) {
        const auto layout = gate::ReadJpegLayout(view, {limit, gate::kMaxSegments});
        if (layout)
            Require(layout->scans >= 0 && layout->scans <= limit + 1 && layout->segments >= 0 &&
                    layout->segments <= gate::kMaxSegments + 1 &&
                    (layout->size ? layout->size->width > 0 && layout->size->height > 0
                                  : layout->segments > gate::kMaxSegments));
    }
}

// The filter keeps the signature, never grows the file, and changes nothing the second time.
void CheckChunkFilter(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> once(data, data + size);
    gate::KeepPixelChunks(once);
    Require(once.size() <= size);
    Require(std::equal(once.begin(), once.begin() + std::min<std::size_t>(once.size(), 8), data));
    std::vector<std::uint8_t> twice = once;
    gate::KeepPixelChunks(twice);
    Require(twice == once);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const gate::ByteView view{data, size};
    CheckParsers(view);
    CheckChunkFilter(data, size);

    const gate::Verdict verdict = gate::Inspect(std::vector<std::uint8_t>(data, data + size));
    if (verdict.Accepted()) {
        Require(verdict.format != gate::Format::Unknown);
        Require(verdict.size.Pixels() > 0 && verdict.size.Pixels() <= gate::kMaxPixels);
        Require(verdict.scans <= gate::kMaxScans && verdict.segments <= gate::kMaxSegments);
        Require(gate::RecogniseFormat({verdict.bytes.data(), verdict.bytes.size()}) ==
                verdict.format);
    } else {
        Require(verdict.bytes.empty());
    }
    return 0;
}
