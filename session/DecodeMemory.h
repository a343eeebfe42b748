// Whether the two decoders of an open may run at once, from what the gate read of the
// file's header: each holds its own buffers, and for the largest pictures the pair would
// hold several times the picture's colour bytes.
#pragma once

#include "gate/Gate.h"

#include <cstdint>

namespace session {

// What the decodings of one file take.
struct DecodeInput
{
    gate::Format format = gate::Format::Unknown;
    gate::PictureSize size;
    gate::SampleLayout samples;
    std::uint64_t fileBytes = 0; // held by both decoders throughout
};

DecodeInput DecodeInputOf(const gate::Verdict& verdict);

// The decodings run at once when the estimate of the pair's peak, with the file, stays within
// the larger of 'together' bytes and 'timesColour' x the colour bytes (width x height x 3);
// otherwise one after the other. Small pictures are always decoded at once.
struct MemoryBudget
{
    std::uint64_t together = std::uint64_t(1) << 30;
    double timesColour = 4.5;
};

// Bytes at the peak of Qt's decoder, what it keeps afterwards, and the peak of
// OpenCV's decoder.
struct DecoderMemory
{
    std::uint64_t shownPeak = 0;
    std::uint64_t shownKept = 0;
    std::uint64_t operationsPeak = 0;
};

DecoderMemory EstimateDecoders(const DecodeInput& input);

bool DecodeConcurrently(const DecodeInput& input, const MemoryBudget& budget = {});

} // namespace session
