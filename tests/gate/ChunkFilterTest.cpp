// The PNG copy the decoders get: only the chunks that make pixels, unchanged and in order.
#include "gate/Gate.h"
#include "gate/PngHeader.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TestSupport.h"

#include <cstring>
#include <string>

#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The chunk types of a PNG, in order, read by an independent plain walk.
std::vector<std::string> ChunkTypes(const Bytes& png)
{
    std::vector<std::string> types;
    // The walk starts at 8, past the signature, and goes on while a length and a type still fit,
    // so a shorter tail adds no type.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::size_t length =
            std::size_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        types.emplace_back(reinterpret_cast<const char*>(&png[at + 4]), 4);
        // The 12 bytes are length, type and CRC: an IHDR at 8 with 13 bytes of data puts the next
        // chunk at 33.
        at += 12 + length;
    }
    return types;
}

// Takes its own copy, because the filter works in place and the tests still compare with the
// unfiltered bytes.
Bytes Filtered(Bytes png)
{
    gate::KeepPixelChunks(png);
    return png;
}

Bytes Text(const char* keyword, const char* text)
{
    // The extra byte is the keyword's terminating zero, which a PNG text chunk needs between
    // keyword and text.
    Bytes data(keyword, keyword + std::strlen(keyword) + 1);
    data.insert(data.end(), text, text + std::strlen(text));
    return data;
}

TEST(ChunkFilter, KeepsOnlyThePixelChunksAndThePixels)
{
    Bytes rows;
    for (int y = 0; y < 6; ++y) {
        // A row starts with its filter type, 0 for none, so 6 rows of 5 indices make 36 bytes.
        rows.push_back(0);
        for (int x = 0; x < 5; ++x)
            rows.push_back(static_cast<unsigned char>((x + y) % 3));
    }
    const Bytes palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    const Bytes png =
        PngFile(5, 6, 8, 3, rows,
                {PngChunk("tEXt", Text("Title", "a")), PngChunk("gAMA", {0, 0, 177, 143}),
                 PngChunk("PLTE", palette), PngChunk("tRNS", {255, 128}),
                 PngChunk("iTXt", Text("Comment", "\0\0\0\0b")), PngChunk("prVt", {1, 2, 3})});
    const Bytes kept = Filtered(png);
    EXPECT_EQ(ChunkTypes(kept), (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
    // The chunk list alone would not show damaged data, so both files are decoded and compared
    // too.
    EXPECT_TRUE(SameImage(cv::imdecode(kept, cv::IMREAD_UNCHANGED),
                          cv::imdecode(png, cv::IMREAD_UNCHANGED)));
}

TEST(ChunkFilter, LeavesAnEncodersPngAsItIs)
{
    const Bytes png = Encode(RandomImage(30, 20, CV_8UC3, 4), ".png");
    EXPECT_EQ(Filtered(png), png);
}

TEST(ChunkFilter, DropsTextBombsAndWhatFollowsTheEnd)
{
    Bytes png = PngWithCompressedTexts(50, 1 << 20);
    const Bytes pixels = Filtered(png);
    png.insert(png.end(), {'t', 'r', 'a', 'i', 'l'});
    EXPECT_EQ(Filtered(png), pixels);
    EXPECT_LT(pixels.size(), 100u);
    EXPECT_EQ(ChunkTypes(pixels), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}

TEST(ChunkFilter, KeepsWhatThereIsOfACutShortChunk)
{
    const Bytes png = Encode(RandomImage(30, 20, CV_8UC3, 4), ".png");
    // The cuts take the last CRC byte of IEND, the whole 12-byte IEND, and half the file, which
    // ends inside the pixel data.
    for (std::size_t cut : {png.size() - 1, png.size() - 12, png.size() / 2}) {
        const Bytes part(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(Filtered(part), part) << cut;
    }
    // Less than a chunk's length and type is no chunk.
    const Bytes header(png.begin(), png.begin() + 33);
    // 40 bytes are the 33 up to the end of IHDR and 7 more, one too few for a length and a type.
    EXPECT_EQ(Filtered(Bytes(png.begin(), png.begin() + 40)), header);
}

TEST(ChunkFilter, IsWhatTheGateHandsOn)
{
    const Bytes png = PngWithCompressedTexts(3, 1000);
    const gate::Verdict verdict = gate::Inspect(png);
    ASSERT_TRUE(verdict.Accepted());
    EXPECT_EQ(verdict.bytes, Filtered(png));
}

} // namespace
