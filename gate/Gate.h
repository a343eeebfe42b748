// The gate every picture passes before a decoder sees it: only JPEG, PNG and BMP, recognised
// by content; the declared size within the pixel limit; no more scans than ordinary
// progressive JPEGs have, nor more other JPEG marker segments than photos have; PNGs reduced
// to the chunks that make pixels.
#pragma once

#include "gate/Bytes.h"
#include "gate/Format.h"

#include <cstdint>
#include <vector>

namespace gate {

constexpr std::uint64_t kMaxPixels = 200'000'000;
constexpr int kMaxScans = 100;
// Camera photos with EXIF, XMP, an ICC profile in many APP2 chunks, MPF and Photoshop data
// have under 100; a decoder's cost grows with the square of the number.
constexpr int kMaxSegments = 1000;
// Above the largest uncompressed BMP within the pixel limit (32 bits a pixel), with room.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t(1) << 30;

enum class Refusal
{
    None,
    Unreadable,     // the file could not be read: see Verdict::error
    NotAFile,       // a folder, device or pipe
    SystemFile,     // a file of the kernel's (/proc, /sys): no picture, and its size says nothing
    FileTooLarge,   // more than kMaxFileBytes
    Empty,          // zero bytes
    Unsupported,    // not JPEG, PNG or BMP by content
    BadHeader,      // the size cannot be read from the header
    TooManyPixels,  // more than kMaxPixels
    TooManyScans,   // a JPEG of more than kMaxScans scans
    TooManySegments // a JPEG of more than kMaxSegments other marker segments
};

struct Verdict
{
    Refusal refusal = Refusal::None;
    int error = 0; // errno for Refusal::Unreadable
    Format format = Format::Unknown;
    PictureSize size;                // when the header was read
    SampleLayout samples;            // JPEG and PNG, when the header was read
    int scans = 0;                   // JPEG only; counting stops after kMaxScans + 1
    int segments = 0;                // JPEG only; counting stops after kMaxSegments + 1
    bool cutShort = false;           // JPEG only: the data ends before the end-of-image marker
    std::vector<std::uint8_t> bytes; // what the decoders get; empty when refused

    bool Accepted() const { return refusal == Refusal::None; }
};

// Judges a whole file's bytes; the accepted ones come back in 'bytes' (a PNG without its
// ancillary chunks, anything else unchanged).
Verdict Inspect(std::vector<std::uint8_t> file);

} // namespace gate
