// Image files made byte by byte for the tests: valid ones with rare features, and broken ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace testsupport {

using Bytes = std::vector<unsigned char>;

Bytes Encode(const cv::Mat& image, const std::string& ext, const std::vector<int>& params = {});

// PNG pieces: a chunk with its CRC, and a whole file from an IHDR and raw (filtered) rows.
Bytes PngChunk(const char type[4], const Bytes& data);
Bytes PngFile(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType,
              const Bytes& rawRows, const std::vector<Bytes>& extraChunks = {});
// A PNG of a few hundred bytes whose header declares width × height RGB pixels.
Bytes PngBomb(std::uint32_t width, std::uint32_t height);
// A 4-colour palette PNG with a transparent entry.
Bytes PalettePngWithTransparency(int width, int height);
// A valid PNG with its IDAT CRC broken, or with its compressed data broken (CRC still right).
Bytes PngWithBadCrc(const Bytes& png);
Bytes PngWithBadZlib(const Bytes& png);

// A small JPEG whose frame header claims width × height.
Bytes JpegBomb(int width, int height);
// A JPEG with an EXIF orientation tag (1..8) right after its start marker.
Bytes JpegWithOrientation(const cv::Mat& image, int orientation);
// A BMP whose bit depth field says 7.
Bytes BmpWithBadHeader();

// What cv::imread shows for an EXIF orientation (1..8) applied to an upright picture.
cv::Mat Oriented(const cv::Mat& upright, int orientation);

} // namespace testsupport
