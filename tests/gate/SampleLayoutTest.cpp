// What the gate reads of how the samples are stored, against files whose encoder was told
// how to store them (OpenCV) and the seed corpus's CMYK and progressive JPEGs (ImageMagick).
#include "gate/Gate.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TestSupport.h"

#include <string>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace testsupport;

namespace {

// A file with what the gate must report of its samples. A palette picture counts as one component,
// its index, whatever colours the palette holds.
struct SampleCase
{
    std::string name;
    Bytes bytes;
    int components;
    int bits;
    bool palette;
    double samplesPerPixel; // JPEG only
    // Expected of the progressive JPEGs here and not of the baseline ones or the PNGs.
    bool wholeImageCoefficients;
};

std::ostream& operator<<(std::ostream& out, const SampleCase& c)
{
    return out << c.name;
}

std::string Seed(const char* name)
{
    return std::string(LUMIVEX_SEED_CORPUS) + "/" + name;
}

std::vector<SampleCase> Cases()
{
    const cv::Mat colour = NaturalImage(48, 40, 3);
    cv::Mat grey, rgba, deepColour, deepRgba;
    cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
    cv::cvtColor(colour, rgba, cv::COLOR_BGR2BGRA);
    // 257 spreads 8 bits over the full 16: 255 x 257 is 65535.
    colour.convertTo(deepColour, CV_16UC3, 257);
    rgba.convertTo(deepRgba, CV_16UC4, 257);
    const std::vector<int> progressive{cv::IMWRITE_JPEG_PROGRESSIVE, 1};
    // With 4:2:0 the two chroma planes have a quarter of the samples each, so a pixel has 1 + 0.25
    // + 0.25 = 1.5; without subsampling it has one per component, 3 or 4. PNGs expect 0. The last
    // file is a single row: filter byte 0, then the grey and alpha pairs 1, 2 and 3, 4.
    return {
        {"BaselineColour420", Encode(colour, ".jpg"), 3, 8, false, 1.5, false},
        {"ProgressiveColour420", Encode(colour, ".jpg", progressive), 3, 8, false, 1.5, true},
        {"BaselineGrey", Encode(grey, ".jpg"), 1, 8, false, 1, false},
        {"ProgressiveGrey", Encode(grey, ".jpg", progressive), 1, 8, false, 1, true},
        {"SeedProgressive444", ReadBytes(Seed("progressive.jpg")), 3, 8, false, 3, true},
        {"SeedCmyk", ReadBytes(Seed("cmyk.jpg")), 4, 8, false, 4, false},
        {"PngColour8", Encode(colour, ".png"), 3, 8, false, 0, false},
        {"PngGrey8", Encode(grey, ".png"), 1, 8, false, 0, false},
        {"PngColour16", Encode(deepColour, ".png"), 3, 16, false, 0, false},
        {"PngRgba16", Encode(deepRgba, ".png"), 4, 16, false, 0, false},
        {"PngPalette", PalettePngWithTransparency(6, 4), 1, 8, true, 0, false},
        {"PngGreyAlpha", PngFile(2, 1, 8, 4, Bytes{0, 1, 2, 3, 4}), 2, 8, false, 0, false},
    };
}

class SampleLayoutTest : public ::testing::TestWithParam<SampleCase>
{
};

TEST_P(SampleLayoutTest, AsTheEncoderWroteThem)
{
    const SampleCase& c = GetParam();
    const gate::Verdict verdict = gate::Inspect(c.bytes);
    // Stops here on a refusal, since the sample fields are only compared for an accepted file.
    ASSERT_TRUE(verdict.Accepted());
    EXPECT_EQ(verdict.samples.components, c.components);
    EXPECT_EQ(verdict.samples.bitsPerSample, c.bits);
    EXPECT_EQ(verdict.samples.palette, c.palette);
    EXPECT_DOUBLE_EQ(verdict.samples.samplesPerPixel, c.samplesPerPixel);
    EXPECT_EQ(verdict.samples.wholeImageCoefficients, c.wholeImageCoefficients);
}

// The case names become test names unchanged, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, SampleLayoutTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
