// The gate's sizes against real headers: files made by OpenCV, by ImageMagick (the fuzz seed
// corpus) and by hand, judged by what OpenCV decodes; and every truncation of each header.
#include "gate/BmpHeader.h"
#include "gate/Gate.h"
#include "gate/JpegHeader.h"
#include "gate/PngHeader.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <functional>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// One file with the format the gate must find in it. The format also picks the parser and the way
// to the header's end, and the name becomes part of the test's name.
struct HeaderCase
{
    std::string name;
    Bytes bytes;
    gate::Format format;
};

// GoogleTest prints a failing parameter with this, so a failure shows the name and not a dump of
// the file's bytes.
std::ostream& operator<<(std::ostream& out, const HeaderCase& c)
{
    return out << c.name;
}

cv::Mat Grey(int rows, int cols)
{
    cv::Mat grey;
    cv::cvtColor(NaturalImage(rows, cols, 5), grey, cv::COLOR_BGR2GRAY);
    return grey;
}

// The pictures have unequal sides, so a parser that swaps width and height fails on them.
std::vector<HeaderCase> OwnCases()
{
    using gate::Format;
    const cv::Mat colour = NaturalImage(19, 37, 4);
    std::vector<HeaderCase> cases = {
        {"GreyPng", Encode(Grey(21, 13), ".png"), Format::Png},
        {"ColourPng", Encode(colour, ".png"), Format::Png},
        {"RgbaPng16", Encode(RandomImage(9, 7, CV_16UC4, 1), ".png"), Format::Png},
        {"PalettePng", PalettePngWithTransparency(30, 20), Format::Png},
        {"BaselineJpeg", Encode(colour, ".jpg"), Format::Jpeg},
        {"GreyJpeg", Encode(Grey(21, 13), ".jpg"), Format::Jpeg},
        {"ProgressiveJpeg", Encode(colour, ".jpg", {cv::IMWRITE_JPEG_PROGRESSIVE, 1}),
         Format::Jpeg},
        {"JpegWithRestarts", Encode(colour, ".jpg", {cv::IMWRITE_JPEG_RST_INTERVAL, 1}),
         Format::Jpeg},
        {"JpegWithExif", JpegWithOrientation(colour, 6), Format::Jpeg},
        {"Bmp24", Encode(colour, ".bmp"), Format::Bmp},
        {"Bmp8", Encode(Grey(21, 13), ".bmp"), Format::Bmp},
        {"Bmp32", Encode(RandomImage(9, 7, CV_8UC4, 3), ".bmp"), Format::Bmp},
    };
    // The layout is header size, width, height, bits per pixel and compression: {40, 33, 17, 4, 2}
    // is a 40-byte header for 33 x 17 pixels of 4 bits in RLE4.
    struct Variant
    {
        const char* name;
        BmpLayout layout;
    };
    // The header sizes run from the 12-byte core header to the 124-byte V5. A negative height
    // means rows stored from the top, so -4 must come out as a height of 4.
    for (const Variant& v : {
             Variant{"BmpCore", {12, 5, 3, 24, 0}},
             Variant{"BmpCore8", {12, 5, 3, 8, 0}},
             Variant{"Bmp1", {40, 9, 4, 1, 0}},
             Variant{"Bmp4", {40, 9, 4, 4, 0}},
             Variant{"Bmp8TopDown", {40, 6, -4, 8, 0}},
             Variant{"Bmp24TopDown", {40, 6, -4, 24, 0}},
             Variant{"BmpRle8", {40, 33, 17, 8, 1}},
             Variant{"BmpRle4", {40, 33, 17, 4, 2}},
             Variant{"BmpInfo52", {52, 7, 5, 24, 0}},
             Variant{"BmpInfo56", {56, 7, 5, 24, 0}},
             Variant{"BmpOs2v2", {64, 7, 5, 24, 0}},
             Variant{"BmpV4", {108, 7, 5, 32, 0}},
             Variant{"BmpV5TopDown", {124, 7, -5, 24, 0}},
         })
        cases.push_back({v.name, BmpFile(v.layout), Format::Bmp});
    return cases;
}

// The pictures ImageMagick made for the fuzzer's seeds: another encoder's headers. The marker
// floods among them have their own test.
std::vector<HeaderCase> SeedCases()
{
    std::vector<HeaderCase> cases;
    for (const auto& entry : std::filesystem::directory_iterator(LUMIVEX_SEED_CORPUS)) {
        // A search that may match only at position 0 is a test for the prefix.
        if (entry.path().stem().string().rfind("flood-", 0) == 0)
            continue;
        const std::string ext = entry.path().extension().string();
        // Whatever is neither .png nor .jpg counts as BMP, so a seed of another kind in this
        // folder would fail its tests.
        const gate::Format format = ext == ".png"   ? gate::Format::Png
                                    : ext == ".jpg" ? gate::Format::Jpeg
                                                    : gate::Format::Bmp;
        // The prefix keeps a seed's name apart from the hand-made cases, since test names must be
        // unique within a suite.
        cases.push_back(
            {"Seed_" + entry.path().stem().string(), ReadBytes(entry.path().string()), format});
    }
    return cases;
}

std::vector<HeaderCase> AllCases()
{
    std::vector<HeaderCase> cases = OwnCases();
    for (auto& c : SeedCases())
        cases.push_back(std::move(c));
    // GoogleTest takes only letters, digits and underscores in these names, so "Seed_a-b" becomes
    // "Seed_a_b". Two names that differ only in replaced characters would collide.
    for (auto& c : cases)
        for (char& ch : c.name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
    return cases;
}

// Where the header the gate needs ends: IHDR with its CRC, the file and information headers,
// or a JPEG's frame header (walked segment by segment, as simple encoders' files allow).
std::size_t HeaderEnd(const HeaderCase& c)
{
    switch (c.format) {
    case gate::Format::Png:
        // 8 bytes of signature, then IHDR with 4 of length, 4 of type, 13 of data and 4 of CRC.
        return 33;
    case gate::Format::Bmp:
        // The information header starts at 14 with its own size, low byte first; the two low bytes
        // are enough for the sizes used here. A size of 40 gives an end at 54.
        return 14 + (c.bytes[14] | c.bytes[15] << 8);
    default:
        break;
    }
    // Starts behind the two bytes of the start marker. A segment's length counts its own two bytes
    // but not the marker's, hence the step of 2 + length.
    for (std::size_t at = 2; at + 4 <= c.bytes.size();) {
        const int marker = c.bytes[at + 1];
        const std::size_t length = std::size_t(c.bytes[at + 2]) << 8 | c.bytes[at + 3];
        // Frame headers have the markers 0xc0 to 0xcf, except 0xc4 (Huffman tables), 0xc8
        // (reserved) and 0xcc (arithmetic coding conditioning).
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return at + 2 + length;
        at += 2 + length;
    }
    // No frame header was found; the truncation test stops on this 0, as its loop would otherwise
    // check nothing.
    return 0;
}

// Asks one format's parser directly, without the gate around it, so a test can tell whether the
// header itself was enough. No value means that the parser refused the bytes.
std::optional<gate::PictureSize> ParsedSize(gate::Format format, const Bytes& bytes)
{
    const gate::ByteView view{bytes.data(), bytes.size()};
    switch (format) {
    case gate::Format::Png:
        return gate::ReadPngSize(view);
    case gate::Format::Bmp:
        return gate::ReadBmpSize(view);
    case gate::Format::Jpeg:
        // The limits are the gate's own constants; only the size is passed on from the layout.
        if (const auto layout = gate::ReadJpegLayout(view, {gate::kMaxScans, gate::kMaxSegments}))
            return layout->size;
        break;
    default:
        break;
    }
    return std::nullopt;
}

class RealHeader : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(RealHeader, SizeIsWhatOpenCvDecodes)
{
    const HeaderCase& c = GetParam();
    // The header gives the sides as stored. With the EXIF orientation 6 applied, the 37 x 19
    // picture would decode as 19 x 37 and the comparison would fail.
    const cv::Mat decoded =
        cv::imdecode(c.bytes, cv::IMREAD_UNCHANGED | cv::IMREAD_IGNORE_ORIENTATION);
    const gate::Verdict verdict = gate::Inspect(c.bytes);
    // Checked before the skip below, so the gate must accept even a file that OpenCV cannot
    // decode.
    ASSERT_TRUE(verdict.Accepted()) << static_cast<int>(verdict.refusal);
    EXPECT_EQ(verdict.format, c.format);
    // Without a decoded picture there is no size to compare with.
    if (decoded.empty())
        GTEST_SKIP() << "OpenCV cannot decode it";
    EXPECT_EQ(verdict.size.width, static_cast<std::uint32_t>(decoded.cols));
    EXPECT_EQ(verdict.size.height, static_cast<std::uint32_t>(decoded.rows));
}

TEST_P(RealHeader, EveryTruncationOfTheHeaderIsRefused)
{
    const HeaderCase& c = GetParam();
    const std::size_t end = HeaderEnd(c);
    ASSERT_GT(end, 0u);
    ASSERT_LE(end, c.bytes.size());
    // Runs from the empty file to one byte short of the header. Parser and gate are both asked,
    // and a refused verdict must carry no bytes.
    for (std::size_t length = 0; length < end; ++length) {
        const Bytes cut(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(ParsedSize(c.format, cut)) << "cut at " << length << " of " << end;
        const gate::Verdict verdict = gate::Inspect(cut);
        EXPECT_FALSE(verdict.Accepted()) << "cut at " << length;
        EXPECT_TRUE(verdict.bytes.empty());
    }
    // The counterpart of the loop: with its last byte the header parses, which shows that the end
    // was not set too late. Only the parser is asked, as the pixels are still cut off.
    EXPECT_TRUE(ParsedSize(c.format, Bytes(c.bytes.begin(), c.bytes.begin() + end)))
        << "the whole header is enough";
}

INSTANTIATE_TEST_SUITE_P(Files, RealHeader, testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.name; });

TEST(OwnBmp, HandMadeCoreHeaderSize)
{
    // The core header stores its sides in 16 bits. 300 is 0x012c, so reading only the low byte
    // would give 44.
    const auto size = ParsedSize(gate::Format::Bmp, BmpFile({12, 300, 2, 24, 0}));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 300u);
    EXPECT_EQ(size->height, 2u);
}

// Headers that declare what no picture can be, or that no decoder reads.
TEST(BadHeader, IsRefusedBeforeAnyDecoder)
{
    auto setHeight32 = [](Bytes png, std::uint32_t height) {
        // The height follows 8 bytes of signature, 4 of length, 4 of type and 4 of width, high
        // byte first: 0x80000000 is written as 0x80, 0, 0, 0.
        for (int i = 0; i < 4; ++i)
            png[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
        return png;
    };
    const Bytes png = Encode(NaturalImage(4, 4, 1), ".png");
    // The limits of the number types are among these: PNG sides end at 2^31 - 1, and the most
    // negative BMP height has no positive counterpart in 32 bits.
    const struct
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"PngZeroHeight", setHeight32(png, 0)},
        {"PngHeightAbove31Bits", setHeight32(png, 0x80000000u)},
        {"BmpZeroWidth", BmpFile({40, 0, 3, 24, 0})},
        {"BmpNegativeWidth", BmpFile({40, -4, 3, 24, 0})},
        {"BmpZeroHeight", BmpFile({40, 4, 0, 24, 0})},
        {"BmpMostNegativeHeight", BmpFile({40, 4, INT32_MIN, 24, 0})},
        {"BmpUnknownHeaderSize", BmpFile({44, 4, 3, 24, 0})},
        {"JpegZeroHeight", JpegBomb(16, 0)},
        {"JpegScanBeforeFrame", Bytes{0xff, 0xd8, 0xff, 0xda, 0, 2, 0xff, 0xd9}},
        {"JpegOnlyStart", Bytes{0xff, 0xd8, 0xff}},
    };
    for (const auto& c : cases) {
        const gate::Verdict verdict = gate::Inspect(c.bytes);
        EXPECT_EQ(verdict.refusal, gate::Refusal::BadHeader) << c.name;
    }
}

TEST(Recognition, GoesByContentAlone)
{
    // The cut signatures mark where recognition begins: 7 of PNG's 8 bytes are not enough, nor are
    // 0xff 0xd8 alone. With a third byte 0xff the file counts as a JPEG, and the test above
    // expects BadHeader for it.
    const struct
    {
        const char* name;
        Bytes bytes;
        gate::Refusal refusal;
    } cases[] = {
        {"Empty", {}, gate::Refusal::Empty},
        {"Text", {'h', 'e', 'l', 'l', 'o'}, gate::Refusal::Unsupported},
        {"Tiff", DeflateTiff(64, 64), gate::Refusal::Unsupported},
        {"BigEndianTiff", {'M', 'M', 0, 42, 0, 0, 0, 8}, gate::Refusal::Unsupported},
        {"Gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, gate::Refusal::Unsupported},
        {"Radiance",
         {'#', '?', 'R', 'A', 'D', 'I', 'A', 'N', 'C', 'E', '\n'},
         gate::Refusal::Unsupported},
        {"Ppm",
         {'P', '6', '\n', '1', ' ', '1', '\n', '2', '5', '5', '\n', 0, 0, 0},
         gate::Refusal::Unsupported},
        {"PngSignatureCut", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a}, gate::Refusal::Unsupported},
        {"JpegWithoutThirdByte", {0xff, 0xd8}, gate::Refusal::Unsupported},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gate::Inspect(c.bytes).refusal, c.refusal) << c.name;
}

TEST(PixelLimit, CountsTheDeclaredPixels)
{
    // 20000 x 10000 is 200,000,000 pixels and still passes. 65536 x 65536 is 2^32, which would
    // wrap to 0 in 32 bits and look small. The top-down BMP has 264,600,000 pixels, but a product
    // with its negative height would be below any limit.
    const struct
    {
        const char* name;
        Bytes bytes;
        bool accepted;
    } cases[] = {
        {"PngAtTheLimit", PngBomb(20000, 10000), true},
        {"PngOneRowMore", PngBomb(20000, 10001), false},
        {"PngSidesWhoseProductOverflows32Bits", PngBomb(65536, 65536), false},
        {"JpegAbove", JpegBomb(25000, 33000), false},
        {"BmpTopDownAbove", BmpFile({40, 18900, -14000, 8, 1}), false},
        {"BmpRleWithin", BmpFile({52, 14000, 14000, 8, 1}), true},
    };
    for (const auto& c : cases) {
        const gate::Verdict verdict = gate::Inspect(c.bytes);
        EXPECT_EQ(verdict.Accepted(), c.accepted) << c.name;
        // The reason matters too: a file refused for a broken header would not show that its
        // pixels were counted.
        if (!c.accepted) {
            EXPECT_EQ(verdict.refusal, gate::Refusal::TooManyPixels) << c.name;
        }
    }
}

// Pictures of a few KB that would take gigabytes decoded: refused from the header alone,
// before any decoder sees them.
struct Bomb
{
    const char* name;
    // A function and not the bytes, so a file is built only when its test runs. The lambdas below
    // capture nothing and so convert to this pointer.
    Bytes (*make)();
};

class Oversized : public testing::TestWithParam<Bomb>
{
};

TEST_P(Oversized, IsRefusedFromItsHeader)
{
    const Bytes bytes = GetParam().make();
    // Guards the premise: the file must be small, so that its own size cannot be what gets it
    // refused.
    ASSERT_LT(bytes.size(), 10000u);
    const gate::Verdict verdict = gate::Inspect(bytes);
    EXPECT_EQ(verdict.refusal, gate::Refusal::TooManyPixels);
    EXPECT_TRUE(verdict.bytes.empty());
}

// 14143 x 14142 is 200,010,306, just above the limit. 60000 x 60000 is 3,600,000,000, which fits
// in 32 unsigned bits but not in a signed int.
INSTANTIATE_TEST_SUITE_P(
    Headers, Oversized,
    testing::Values(Bomb{"Png25000x33000", [] { return PngBomb(25000, 33000); }},
                    Bomb{"PngOverflowingInt", [] { return PngBomb(65536, 65536); }},
                    Bomb{"PngJustAboveTheLimit", [] { return PngBomb(14143, 14142); }},
                    Bomb{"Jpeg60000Square", [] { return JpegBomb(60000, 60000); }}),
    [](const testing::TestParamInfo<Bomb>& info) { return std::string(info.param.name); });

} // namespace
