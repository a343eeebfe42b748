// A deflate coder made for filtered picture rows: literals and runs of zero bytes (as
// matches at distance 1) in one dynamic Huffman block whose code comes from a sample.
//
// It searches for no other matches: filtered photographs hardly repeat but at distance 1,
// and a run of zeros is what flat parts and binary results filter to. That leaves a table
// look-up and a few shifts per byte.
#pragma once

#include "codec/BitWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace codec {

class RunLengthCoder
{
public:
    static constexpr int kMaxBits = 12; // the longest literal or length code
    // The most bits Encode() writes per byte coded, rounded up (literal codes of 12 bits).
    static constexpr double kMaxBitsPerByte = 1.5;
    // The shortest run of zeros coded as a match. Smoothed photographs filter to many short
    // runs; taking them from 12 zeros on instead of 4 coded a Gaussian-filtered one 25 %
    // faster for 0.2 % more bytes.
    static constexpr int kShortestRun = 12;

    // Adds the symbols these bytes would be coded as to the sample.
    void Sample(const unsigned char* data, std::size_t size);
    // The code for the sample so far (every symbol gets a code, so any bytes can be coded).
    void Build();
    // Bits the sample takes in the code built, the block's header left out.
    std::uint64_t SampleBits() const;

    // One dynamic block: its header, the bytes, and its end (which Finish() writes).
    void Start(BitWriter& out, bool lastBlock) const;
    void Encode(BitWriter& out, const unsigned char* data, std::size_t size) const;
    void Finish(BitWriter& out) const;

private:
    std::array<std::uint32_t, 286> m_counts{};
    std::uint64_t m_extraBits = 0; // the sample's length extra bits and distance codes
    int m_minRun = kShortestRun;   // the sample is split as the code will be
    // Code and length of each literal and of each run's match of 3..258 bytes (length code,
    // its extra bits and the one distance code together).
    // Each entry holds the code in its low 24 bits and the code's length above them.
    std::array<std::uint32_t, 286> m_code{};
    std::array<std::uint8_t, 286> m_length{};
    std::array<std::uint32_t, 259> m_match{};
};

} // namespace codec
