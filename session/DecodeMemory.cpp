#include "session/DecodeMemory.h"

#include <algorithm>

namespace session {
namespace {

// Bytes a pixel takes in Qt's decoding (its choice of format for the file)
// and in the compact form the picture keeps.
struct ShownPixel
{
    int decoded;
    int kept;
};

ShownPixel ShownPixelOf(const DecodeInput& input)
{
    const gate::SampleLayout& s = input.samples;
    switch (input.format) {
    case gate::Format::Jpeg:
        return s.components == 1 ? ShownPixel{1, 1} : ShownPixel{4, 3};
    case gate::Format::Png: {
        const bool alpha = s.components == 2 || s.components == 4;
        if (s.palette)
            return {1, 4}; // a palette with transparency becomes RGBA
        if (s.components == 1)
            return s.bitsPerSample == 16 ? ShownPixel{2, 1} : ShownPixel{1, 1};
        if (s.bitsPerSample == 16)
            return {8, alpha ? 4 : 3};
        return {4, alpha ? 4 : 3};
    }
    case gate::Format::Bmp:
    case gate::Format::Unknown:
        break;
    }
    return {4, 4};
}

// A progressive or multi-scan JPEG's coefficients: 2 bytes a sample, in each decoder.
double CoefficientBytesPerPixel(const DecodeInput& input)
{
    const gate::SampleLayout& s = input.samples;
    if (input.format != gate::Format::Jpeg || !s.wholeImageCoefficients)
        return 0;
    const double samples = s.samplesPerPixel > 0 ? s.samplesPerPixel : std::max(s.components, 3);
    return 2 * samples;
}

} // namespace

DecodeInput DecodeInputOf(const gate::Verdict& verdict)
{
    return {verdict.format, verdict.size, verdict.samples, verdict.bytes.size()};
}

// A compaction to fewer bytes a pixel happens within the decoder's buffer; one to more bytes
// (a palette to colour) needs both at once.
DecoderMemory EstimateDecoders(const DecodeInput& input)
{
    const double pixels = static_cast<double>(input.size.Pixels());
    const ShownPixel shown = ShownPixelOf(input);
    const double coefficients = CoefficientBytesPerPixel(input);
    const double compaction =
        shown.kept > shown.decoded ? shown.decoded + shown.kept : shown.decoded;
    DecoderMemory memory;
    memory.shownPeak =
        static_cast<std::uint64_t>(pixels * std::max(coefficients + shown.decoded, compaction));
    memory.shownKept = static_cast<std::uint64_t>(pixels * shown.kept);
    memory.operationsPeak = static_cast<std::uint64_t>(pixels * (coefficients + 3));
    return memory;
}

bool DecodeConcurrently(const DecodeInput& input, const MemoryBudget& budget)
{
    const DecoderMemory memory = EstimateDecoders(input);
    const double colourBytes = 3.0 * static_cast<double>(input.size.Pixels());
    const double limit =
        std::max(static_cast<double>(budget.together), budget.timesColour * colourBytes);
    const double together =
        static_cast<double>(input.fileBytes + memory.shownPeak + memory.operationsPeak);
    return together <= limit;
}

} // namespace session
