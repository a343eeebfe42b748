// Pictures and file names through the clipboard within one program: a copy reads back as the
// same pixels, other programs' offers are taken in the gate's formats, and text is a file name
// only when it is one.
#include "winsys/Clipboard.h"
#include "picture/Picture.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

namespace {

constexpr std::uint64_t kLimit = std::uint64_t(1) << 30;

picture::Picture PictureOf(const cv::Mat& pixels)
{
    return picture::Picture::FromPixels(
        {pixels.cols, pixels.rows, pixels.channels(), pixels.data, pixels.step});
}

cv::Mat Decoded(const std::vector<std::uint8_t>& bytes)
{
    return cv::imdecode(bytes, cv::IMREAD_UNCHANGED);
}

void Offer(QMimeData* data)
{
    QApplication::clipboard()->setMimeData(data);
}

void OfferText(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    Offer(data);
}

TEST(Clipboard, ACopyReadsBackAsTheSamePixels)
{
    struct Case
    {
        int rows, cols, type;
    };
    for (const Case& c : {Case{1, 1, CV_8UC1}, Case{1, 1, CV_8UC3}, Case{3, 2, CV_8UC3},
                          Case{480, 641, CV_8UC1}, Case{1000, 1500, CV_8UC3}}) {
        const cv::Mat pixels = testsupport::RandomImage(c.rows, c.cols, c.type, 7);
        ASSERT_TRUE(winsys::CopyToClipboard(PictureOf(pixels)));
        const winsys::ClipboardPicture read = winsys::ReadClipboard(kLimit);
        ASSERT_EQ(read.kind, winsys::ClipboardKind::Bytes);
        EXPECT_TRUE(testsupport::SameImage(Decoded(read.bytes), pixels))
            << c.cols << " x " << c.rows << " with " << CV_MAT_CN(c.type) << " channels";
        // Only a small picture is offered as an image Qt converts for whoever asks: for a
        // large one, BMP or XPM would hold the window thread for seconds to minutes.
        const bool small = c.rows * c.cols <= 512 * 512;
        EXPECT_EQ(QApplication::clipboard()->mimeData()->hasImage(), small);
        EXPECT_EQ(QApplication::clipboard()->mimeData()->formats().contains("image/png"), true);
        if (small) {
            EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(c.cols, c.rows));
        }
    }
}

// Alpha is not the parallel encoder's: Qt writes it, and nothing is lost.
TEST(Clipboard, APictureWithAlphaKeepsIt)
{
    const cv::Mat bgra = testsupport::RandomImage(5, 4, CV_8UC4, 3);
    winsys::CopyToClipboard(PictureOf(bgra));
    const winsys::ClipboardPicture read = winsys::ReadClipboard(kLimit);
    ASSERT_EQ(read.kind, winsys::ClipboardKind::Bytes);
    EXPECT_TRUE(testsupport::SameImage(Decoded(read.bytes), bgra));
}

TEST(Clipboard, ANullPictureLeavesTheClipboardAlone)
{
    OfferText("kept");
    winsys::CopyToClipboard(picture::Picture());
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "kept");
}

// Another program's file bytes pass unchanged, so that the gate judges what was offered.
TEST(Clipboard, OfferedFileBytesPassUnchanged)
{
    const cv::Mat pixels = testsupport::RandomImage(6, 9, CV_8UC3, 5);
    const std::pair<const char*, const char*> formats[] = {
        {"image/png", ".png"}, {"image/jpeg", ".jpg"}, {"image/bmp", ".bmp"}};
    for (const auto& [format, ext] : formats) {
        std::vector<std::uint8_t> file;
        cv::imencode(ext, pixels, file);
        auto* data = new QMimeData;
        data->setData(format, QByteArray(reinterpret_cast<const char*>(file.data()),
                                         static_cast<int>(file.size())));
        Offer(data);
        const winsys::ClipboardPicture read = winsys::ReadClipboard(kLimit);
        ASSERT_EQ(read.kind, winsys::ClipboardKind::Bytes) << format;
        EXPECT_EQ(read.bytes, file) << format;
    }
}

// An image only in formats the gate does not take is not decoded here: Qt would do it
// outside the gate's limits, at any size.
TEST(Clipboard, AnImageInAnotherFormatIsNotTakenIn)
{
    QImage image(7, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    auto* data = new QMimeData;
    data->setImageData(image);
    Offer(data);
    const winsys::ClipboardPicture read = winsys::ReadClipboard(kLimit);
    EXPECT_EQ(read.kind, winsys::ClipboardKind::OtherFormat);
    EXPECT_TRUE(read.bytes.empty());
}

// Bytes beyond the limit are refused as such, not handed on.
TEST(Clipboard, BytesBeyondTheLimitAreRefused)
{
    std::vector<std::uint8_t> png;
    cv::imencode(".png", testsupport::RandomImage(20, 20, CV_8UC3, 2), png);
    auto* data = new QMimeData;
    data->setData("image/png", QByteArray(reinterpret_cast<const char*>(png.data()),
                                          static_cast<int>(png.size())));
    Offer(data);
    EXPECT_EQ(winsys::ReadClipboard(png.size() - 1).kind, winsys::ClipboardKind::TooLarge);
    EXPECT_EQ(winsys::ReadClipboard(png.size()).kind, winsys::ClipboardKind::Bytes);
}

TEST(Clipboard, TextIsAFileOnlyWhenItNamesOne)
{
    testsupport::TempDir dir;
    const std::string file = dir.File("照片 1.png");
    testsupport::WriteBytes(file, {1, 2, 3});
    struct Case
    {
        QString text;
        winsys::ClipboardKind kind;
        winsys::DropKind drop;
        std::string path;
    };
    using K = winsys::ClipboardKind;
    using D = winsys::DropKind;
    const QString path = QString::fromStdString(file);
    const Case cases[] = {
        {path, K::File, D::OneFile, file},
        {"  " + path + "\n", K::File, D::OneFile, file},
        {QUrl::fromLocalFile(path).toString(), K::File, D::OneFile, file},
        {QString::fromStdString(dir.Path()), K::File, D::Folder, dir.Path()},
        {path + "\n" + path, K::File, D::SeveralFiles, ""},
        {"https://example.org/a.png", K::File, D::NotAFile, ""},
        {"hello", K::Nothing, D::NotAFile, ""},
        {path + "\nhello", K::Nothing, D::NotAFile, ""},
        {"", K::Nothing, D::NotAFile, ""},
    };
    for (const Case& c : cases) {
        OfferText(c.text);
        const winsys::ClipboardPicture read = winsys::ReadClipboard(kLimit);
        EXPECT_EQ(read.kind, c.kind) << c.text.toStdString();
        if (c.kind == K::File) {
            EXPECT_EQ(read.file.kind, c.drop) << c.text.toStdString();
            EXPECT_EQ(read.file.path, c.path) << c.text.toStdString();
        }
    }
}

// What a file manager puts there when a file is copied.
TEST(Clipboard, CopiedFilesAreAddresses)
{
    testsupport::TempDir dir;
    const std::string file = dir.File("a.png");
    testsupport::WriteBytes(file, {1});
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
    Offer(data);
    const winsys::ClipboardPicture read = winsys::ReadClipboard(kLimit);
    ASSERT_EQ(read.kind, winsys::ClipboardKind::File);
    EXPECT_EQ(read.file.kind, winsys::DropKind::OneFile);
    EXPECT_EQ(read.file.path, file);
}

} // namespace
