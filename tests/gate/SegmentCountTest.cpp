// Counting a JPEG's marker segments besides its scans: floods of empty APPn, COM and table
// segments anywhere in the file are refused past the limit; what cameras write passes, and so
// do markers that cost a decoder nothing (fill bytes, restart markers).
#include "gate/Gate.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TestSupport.h"

#include <filesystem>

#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// An encoder's baseline JPEG: JFIF, two quantisation tables, the frame header and four
// Huffman tables; its progressive form has more Huffman tables between its scans.
int SegmentsOfEncoded(const cv::Mat& image, SegmentPlace place)
{
    return gate::Inspect(JpegWithSegments(image, {}, 0, place)).segments;
}

TEST(SegmentCount, CountsWhatEncodersWrite)
{
    const cv::Mat colour = NaturalImage(48, 64, 3);
    EXPECT_EQ(SegmentsOfEncoded(colour, SegmentPlace::AfterStart), 8);
    const gate::Verdict camera = gate::Inspect(CameraLikeJpeg(colour));
    EXPECT_TRUE(camera.Accepted());
    EXPECT_EQ(camera.segments, 87);
}

struct Flood
{
    const char* name;
    Bytes segment;
    SegmentPlace place;
};

std::ostream& operator<<(std::ostream& out, const Flood& flood)
{
    return out << flood.name;
}

const cv::Mat& Picture()
{
    static const cv::Mat picture = NaturalImage(64, 64, 5);
    return picture;
}

std::vector<Flood> Floods()
{
    const Bytes encoded = Encode(Picture(), ".jpg");
    return {
        {"EmptyExif", JpegSegment(0xe1), SegmentPlace::AfterStart},
        {"EmptyIccChunk", JpegSegment(0xe2), SegmentPlace::AfterStart},
        {"EmptyComment", JpegSegment(0xfe), SegmentPlace::AfterStart},
        {"EmptyApp5", JpegSegment(0xe5), SegmentPlace::AfterStart},
        {"CommentBeforeTheScan", JpegSegment(0xfe), SegmentPlace::BeforeScan},
        {"ExifAfterTheScan", JpegSegment(0xe1), SegmentPlace::AfterScans},
        {"CommentBetweenScans", JpegSegment(0xfe), SegmentPlace::BetweenScans},
        {"HuffmanTable", SegmentsOf(encoded, 0xc4).front(), SegmentPlace::BeforeScan},
        {"QuantisationTable", SegmentsOf(encoded, 0xdb).front(), SegmentPlace::BeforeScan},
        {"RestartInterval", JpegSegment(0xdd, {0, 1}), SegmentPlace::BeforeScan},
        // Taken as the two bytes of its length, as the decoders do.
        {"ExifOfLengthZero", {0xff, 0xe1, 0x00, 0x00}, SegmentPlace::AfterStart},
    };
}

class SegmentFlood : public testing::TestWithParam<Flood>
{
};

// Up to the limit the file passes and decodes as the picture; one more is refused, and a
// flood of a megabyte is refused without being counted through.
TEST_P(SegmentFlood, IsRefusedPastTheLimit)
{
    const Flood& flood = GetParam();
    const int own = SegmentsOfEncoded(Picture(), flood.place);
    const int room = gate::kMaxSegments - own;
    const Bytes atLimit = JpegWithSegments(Picture(), flood.segment, room, flood.place);
    const gate::Verdict accepted = gate::Inspect(atLimit);
    ASSERT_TRUE(accepted.Accepted()) << int(accepted.refusal);
    EXPECT_EQ(accepted.segments, gate::kMaxSegments);
    EXPECT_FALSE(cv::imdecode(atLimit, cv::IMREAD_COLOR).empty()) << "a picture decoders read";

    const gate::Verdict over =
        gate::Inspect(JpegWithSegments(Picture(), flood.segment, room + 1, flood.place));
    EXPECT_EQ(over.refusal, gate::Refusal::TooManySegments);
    EXPECT_TRUE(over.bytes.empty());

    const int megabyte = int((1 << 20) / flood.segment.size());
    const gate::Verdict flooded =
        gate::Inspect(JpegWithSegments(Picture(), flood.segment, megabyte, flood.place));
    EXPECT_EQ(flooded.refusal, gate::Refusal::TooManySegments);
    EXPECT_EQ(flooded.segments, gate::kMaxSegments + 1) << "counting stops past the limit";
}

INSTANTIATE_TEST_SUITE_P(Floods, SegmentFlood, testing::ValuesIn(Floods()),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither fill bytes before a marker nor restart markers inside a scan are segments; a decoder
// passes over a megabyte of either in milliseconds.
TEST(SegmentCount, FillBytesAndRestartMarkersAreNotSegments)
{
    const Bytes encoded = Encode(Picture(), ".jpg", {cv::IMWRITE_JPEG_RST_INTERVAL, 1});
    Bytes filled(encoded.begin(), encoded.begin() + 2);
    filled.insert(filled.end(), 1 << 20, 0xff);
    filled.insert(filled.end(), encoded.begin() + 2, encoded.end());
    Bytes restarts(encoded.begin(), encoded.end() - 2);
    for (int i = 0; i < (1 << 19); ++i)
        restarts.insert(restarts.end(), {0xff, static_cast<unsigned char>(0xd0 + i % 8)});
    restarts.insert(restarts.end(), {0xff, 0xd9});
    const int own = gate::Inspect(encoded).segments;
    for (const Bytes* jpeg : {&filled, &restarts}) {
        const gate::Verdict verdict = gate::Inspect(*jpeg);
        EXPECT_TRUE(verdict.Accepted()) << int(verdict.refusal);
        EXPECT_EQ(verdict.segments, own);
    }
}

// The fuzzer's flood seeds are what their names say: at the limit, or past it.
TEST(SegmentCount, FloodSeedsOfTheFuzzer)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LUMIVEX_SEED_CORPUS)) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("flood-", 0) != 0)
            continue;
        ++seeds;
        const gate::Verdict verdict = gate::Inspect(ReadBytes(entry.path().string()));
        if (name.find("-limit") != std::string::npos)
            EXPECT_TRUE(verdict.Accepted()) << name;
        else
            EXPECT_EQ(verdict.refusal, gate::Refusal::TooManySegments) << name;
    }
    EXPECT_GE(seeds, 5);
}

} // namespace
