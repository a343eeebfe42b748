// Small crafted picture files: header variants the decoders disagree on, and files that
// cost a decoder far more than their size suggests.
#pragma once

#include "tests/support/ImageFiles.h"

#include <cstdint>

namespace testsupport {

struct BmpLayout
{
    std::uint32_t headerSize = 40; // 12, 16, 40, 52, 56, 64, 108, 124
    std::int32_t width = 4;
    std::int32_t height = 3; // negative: rows stored top-down
    int bitsPerPixel = 24;   // 1, 4, 8, 24, 32
    int compression = 0;     // 0 none, 1 RLE8, 2 RLE4
};

// A BMP with the given header; its pixels are a pattern (palette for 1–8 bits), or, for the
// RLE compressions, a single "end of bitmap", so that every pixel stays 0.
Bytes BmpFile(const BmpLayout& layout);

// A little-endian TIFF of one grey strip, deflate-compressed, declaring width × height, of
// which only the first rows are in the file: a decoder allocates the whole declared picture.
Bytes DeflateTiff(std::uint32_t width, std::uint32_t height);

// A 1 × 1 PNG with 'count' zTXt chunks, each inflating to 'textBytes' bytes.
Bytes PngWithCompressedTexts(int count, std::size_t textBytes);

// A progressive JPEG of the image with its last scan repeated until it has 'scans' scans.
Bytes JpegWithScans(const cv::Mat& image, int scans);

// Where JpegWithSegments puts its segments: right after the start marker, before the (first)
// scan, after the last scan, or between the first and second scans of a progressive JPEG.
enum class SegmentPlace
{
    AfterStart,
    BeforeScan,
    AfterScans,
    BetweenScans
};

// A JPEG of the image (progressive for BetweenScans) with 'count' copies of 'segment' (whole,
// marker included) at the place.
Bytes JpegWithSegments(const cv::Mat& image, const Bytes& segment, int count, SegmentPlace place);

// A marker segment: 0xFF, the code, the length and the payload.
Bytes JpegSegment(std::uint8_t code, const Bytes& payload = {});

// The segments (marker included) of a code in an encoder's JPEG, in their order.
std::vector<Bytes> SegmentsOf(const Bytes& jpeg, std::uint8_t code);

// A JPEG of the image with what cameras and editors write around it: JFIF, EXIF, XMP and
// extended XMP in APP1, an ICC profile in 64 APP2 chunks, MPF, Photoshop (APP13), Adobe
// (APP14) and a comment; 87 marker segments besides the scan.
Bytes CameraLikeJpeg(const cv::Mat& image);

// The number of start-of-scan markers in an encoder's JPEG (no markers hidden in segments).
int CountScanMarkers(const Bytes& jpeg);

} // namespace testsupport
