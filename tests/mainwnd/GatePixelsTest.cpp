// The gate changes which files are decoded, never what a decoded file looks like: for every
// accepted file of the corpus, both decoders give the same pixels from the gate's bytes as
// from the file's own.
#include "gate/PictureFile.h"
#include "session/ColourDecode.h"
#include "picture/Picture.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TestSupport.h"

#include <cstring>
#include <filesystem>

#include <QImage>
#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace testsupport;

namespace {

using session::DecodeColourImage;

// Builds pictures in memory, adds the seed folder's files, passes each through the gate and
// decodes both the gate's bytes and the original ones. The name serves only to tell which file a
// failure belongs to. A second test checks separately that Qt and OpenCV agree on a PNG carrying
// an EXIF orientation.
struct CorpusFile
{
    std::string name;
    Bytes bytes;
};

// Most significant byte first, as PNG stores its integers: 100000 is 0x000186A0 and becomes 00 01
// 86 A0.
Bytes Be32(std::uint32_t v)
{
    return {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
}

// A ramp with the ancillary chunks a decoder might be tempted to apply, and, if asked, an
// EXIF orientation that turns the picture.
Bytes PngWithAncillaryChunks(int colourType, bool exifOrientation = false)
{
    const int channels = colourType == 0 ? 1 : 3;
    Bytes rows;
    for (int y = 0; y < 8; ++y) {
        // Each PNG row starts with its filter type, 0 for none, so a grey row takes 9 bytes and a
        // colour row 25.
        rows.push_back(0);
        for (int x = 0; x < 8 * channels; ++x)
            rows.push_back(static_cast<unsigned char>(x * 9 + y * 23));
    }
    Bytes chrm;
    for (std::uint32_t v : {31270u, 32900u, 64000u, 33000u, 30000u, 60000u, 15000u, 6000u})
        for (unsigned char b : Be32(v))
            chrm.push_back(b);
    const Bytes exif = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0,
                        3,   0,   0, 0,  1, 0, 6, 0, 0, 0, 0,    0,    0};
    // Two chunk lengths depend on the colour type: sBIT has one byte per channel, and bKGD has 2
    // bytes for grey but 6 for colour.
    std::vector<Bytes> chunks = {
        PngChunk("gAMA", Be32(100000)), // gamma 1.0 against the usual 1/2.2
        PngChunk("cHRM", chrm),
        PngChunk("sBIT", Bytes(static_cast<std::size_t>(channels), 4)),
        PngChunk("bKGD", colourType == 0 ? Bytes{0, 200} : Bytes{0, 200, 0, 10, 0, 99}),
        PngChunk("pHYs", {0, 0, 11, 19, 0, 0, 11, 19, 1}),
        PngChunk("tIME", {7, 232, 1, 2, 3, 4, 5}),
        PngChunk("tEXt", {'T', 'i', 't', 'l', 'e', 0, 'x'}),
    };
    // Left out of the corpus files, because a decoder that applies the orientation would give
    // different pixels once the chunk is gone.
    if (exifOrientation)
        chunks.push_back(PngChunk("eXIf", exif));
    return PngFile(8, 8, 8, colourType, rows, chunks);
}

std::vector<CorpusFile> Corpus()
{
    const cv::Mat colour = NaturalImage(23, 31, 6);
    cv::Mat grey;
    cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
    std::vector<CorpusFile> files = {
        {"GreyPng", Encode(grey, ".png")},
        {"ColourPng", Encode(colour, ".png")},
        {"Grey16Png", Encode(RandomImage(9, 11, CV_16UC1, 1), ".png")},
        {"Rgba16Png", Encode(RandomImage(9, 11, CV_16UC4, 2), ".png")},
        {"RgbaPng", Encode(RandomImage(9, 11, CV_8UC4, 3), ".png")},
        {"PalettePngWithTransparency", PalettePngWithTransparency(30, 20)},
        {"GreyPngWithAncillaryChunks", PngWithAncillaryChunks(0)},
        {"ColourPngWithAncillaryChunks", PngWithAncillaryChunks(2)},
        {"PngWithTexts", PngWithCompressedTexts(3, 5000)},
        {"BaselineJpeg", Encode(colour, ".jpg")},
        {"GreyJpeg", Encode(grey, ".jpg")},
        {"ProgressiveJpeg", Encode(colour, ".jpg", {cv::IMWRITE_JPEG_PROGRESSIVE, 1})},
        {"JpegOfHundredScans", JpegWithScans(grey, 100)},
        {"Bmp24", Encode(colour, ".bmp")},
        {"Bmp8", Encode(grey, ".bmp")},
        {"Bmp32", Encode(RandomImage(9, 11, CV_8UC4, 4), ".bmp")},
        {"BmpCore", BmpFile({12, 5, 3, 24, 0})},
        {"Bmp1", BmpFile({40, 9, 4, 1, 0})},
        {"Bmp4TopDown", BmpFile({40, 9, -4, 4, 0})},
        {"BmpRle8", BmpFile({40, 33, 17, 8, 1})},
        {"BmpV5", BmpFile({124, 7, 5, 24, 0})},
    };
    // Covers all eight EXIF orientations, mirrored and turned ones included.
    for (int orientation = 1; orientation <= 8; ++orientation)
        files.push_back(
            {"JpegExif" + std::to_string(orientation), JpegWithOrientation(colour, orientation)});
    // The iterator throws if the folder cannot be opened, so a missing seed folder fails the test
    // instead of shrinking the corpus.
    for (const auto& entry : std::filesystem::directory_iterator(LUMIVEX_SEED_CORPUS))
        files.push_back(
            {"Seed_" + entry.path().filename().string(), ReadBytes(entry.path().string())});
    return files;
}

TEST(GatePixels, BothDecodersSeeTheSamePicture)
{
    // These counts keep the test from passing emptily when the gate refuses everything or hands
    // all files back untouched.
    int accepted = 0, changed = 0;
    for (const CorpusFile& file : Corpus()) {
        SCOPED_TRACE(file.name);
        const gate::Verdict verdict = gate::Inspect(file.bytes);
        // Refused files are never decoded, so there is nothing to compare.
        if (!verdict.Accepted())
            continue;
        ++accepted;
        changed += verdict.bytes != file.bytes;

        const auto qt = [](const Bytes& b) {
            return picture::Picture::LoadFromMemory(b.data(), b.size()).Image();
        };
        EXPECT_EQ(qt(verdict.bytes), qt(file.bytes));
        EXPECT_TRUE(SameImage(DecodeColourImage(verdict.bytes), DecodeColourImage(file.bytes)));
        // The unconverted decode keeps bit depth and alpha, so it also shows differences that a
        // conversion to 8-bit colour could hide.
        EXPECT_TRUE(SameImage(cv::imdecode(verdict.bytes, cv::IMREAD_UNCHANGED),
                              cv::imdecode(file.bytes, cv::IMREAD_UNCHANGED)));
    }
    // The list and the eight orientations give 29 files, so at least 11 accepted ones must come
    // from the seed folder.
    EXPECT_GE(accepted, 40);
    EXPECT_GE(changed, 5) << "the PNGs with ancillary chunks were filtered";
}

// Qt leaves a PNG's EXIF orientation alone and OpenCV applied it: without the eXIf chunk the
// two panes' decoders agree, as they do for JPEG, where both apply it.
TEST(GatePixels, PngOrientationIsTheSameForBothDecoders)
{
    const Bytes png = PngWithAncillaryChunks(2, true);
    const gate::Verdict verdict = gate::Inspect(png);
    ASSERT_TRUE(verdict.Accepted());
    // RGB888 fixes the layout at three bytes per pixel, whatever format Qt chose when loading, so
    // rows can be compared as bytes.
    const QImage shown =
        picture::Picture::LoadFromMemory(verdict.bytes.data(), verdict.bytes.size())
            .Image()
            .convertToFormat(QImage::Format_RGB888);
    cv::Mat processed = DecodeColourImage(verdict.bytes);
    // OpenCV decodes to BGR; the swap gives the byte order of the Qt image.
    cv::cvtColor(processed, processed, cv::COLOR_BGR2RGB);
    // Keeps the row index within the Qt image. The picture is 8 by 8, so a quarter turn leaves its
    // size unchanged and only the pixel comparison can reveal it.
    ASSERT_EQ(shown.height(), processed.rows);
    // Compared row by row, because each image may pad its rows differently; only the cols * 3
    // pixel bytes count, 24 here.
    for (int y = 0; y < processed.rows; ++y)
        EXPECT_EQ(std::memcmp(shown.constScanLine(y), processed.ptr(y), processed.cols * 3), 0)
            << "row " << y;
}

} // namespace
