// Pictures of every pixel layout a picture may hold reach the PNG encoder in the right
// channel order, or go to Qt's writer when they have alpha.
#include "picture/PngOfPicture.h"
#include "codec/PngStrip.h"
#include "tests/support/PngJudges.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace {

struct Layout
{
    const char* name;
    QImage::Format format;
    bool encoded; // by our encoder; otherwise left to Qt's writer
};

std::ostream& operator<<(std::ostream& out, const Layout& l)
{
    return out << l.name;
}

class PngOfPictureTest : public testing::TestWithParam<Layout>
{
};

TEST_P(PngOfPictureTest, KeepsEveryPixel)
{
    // An odd width, so rows of 24-bit and grey pictures are padded.
    const cv::Mat bgr = testsupport::RandomImage(9, 13, CV_8UC3, 3);
    cv::Mat rgb, grey;
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    const bool isGrey = GetParam().format == QImage::Format_Grayscale8;
    const QImage source = isGrey ? QImage(grey.data, grey.cols, grey.rows,
                                          static_cast<int>(grey.step), QImage::Format_Grayscale8)
                                 : QImage(rgb.data, rgb.cols, rgb.rows, static_cast<int>(rgb.step),
                                          QImage::Format_RGB888);
    QImage picture = source.convertToFormat(GetParam().format);
    if (GetParam().format == QImage::Format_ARGB32)
        picture.setPixel(0, 0, qRgba(1, 2, 3, 4));

    const auto png = picture::PngOfPicture(picture);
    ASSERT_EQ(png.has_value(), GetParam().encoded);
    if (png) {
        EXPECT_TRUE(testsupport::IsFaithfulPng(png->Bytes(), isGrey ? grey : bgr));
        // A file to keep: even random pixels, which deflate cannot shrink, are deflated.
        for (const codec::PngStrip& strip : png->Strips())
            EXPECT_FALSE(strip.Stored());
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PngOfPictureTest,
                         testing::Values(Layout{"Grey", QImage::Format_Grayscale8, true},
                                         Layout{"Rgb24", QImage::Format_RGB888, true},
                                         Layout{"Bgr24", QImage::Format_BGR888, true},
                                         Layout{"Rgb32", QImage::Format_RGB32, true},
                                         Layout{"Argb32WithAlpha", QImage::Format_ARGB32, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
