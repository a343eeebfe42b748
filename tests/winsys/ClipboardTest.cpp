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
        winsys::CopyToClipboard(PictureOf(pixels));
        const winsys::ClipboardPicture read = winsys::ReadClipboard();
        ASSERT_EQ(read.kind, winsys::ClipboardKind::Bytes);
        EXPECT_TRUE(testsupport::SameImage(Decoded(read.bytes), pixels))
            << c.cols << " x " << c.rows << " with " << CV_MAT_CN(c.type) << " channels";
        // Others that ask for an image get it as well.
        EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(c.cols, c.rows));
    }
}

// Alpha is not the parallel encoder's: Qt writes it, and nothing is lost.
TEST(Clipboard, APictureWithAlphaKeepsIt)
{
    const cv::Mat bgra = testsupport::RandomImage(5, 4, CV_8UC4, 3);
    winsys::CopyToClipboard(PictureOf(bgra));
    const winsys::ClipboardPicture read = winsys::ReadClipboard();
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
        const winsys::ClipboardPicture read = winsys::ReadClipboard();
        ASSERT_EQ(read.kind, winsys::ClipboardKind::Bytes) << format;
        EXPECT_EQ(read.bytes, file) << format;
    }
}

// An image in a format the gate does not take arrives as PNG of the same pixels.
TEST(Clipboard, AnImageInAnotherFormatArrivesAsPng)
{
    QImage image(7, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            image.setPixel(x, y, qRgb(x * 30, y * 80, 200 - x * 20));
    auto* data = new QMimeData;
    data->setImageData(image);
    Offer(data);
    const winsys::ClipboardPicture read = winsys::ReadClipboard();
    ASSERT_EQ(read.kind, winsys::ClipboardKind::Bytes);
    ASSERT_GE(read.bytes.size(), 8u);
    EXPECT_EQ(std::string(read.bytes.begin() + 1, read.bytes.begin() + 4), "PNG");
    const cv::Mat decoded = Decoded(read.bytes);
    ASSERT_EQ(decoded.size(), cv::Size(7, 3));
    const cv::Vec3b px = decoded.at<cv::Vec3b>(2, 5);
    EXPECT_EQ(px, cv::Vec3b(200 - 100, 160, 150));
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
        const winsys::ClipboardPicture read = winsys::ReadClipboard();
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
    const winsys::ClipboardPicture read = winsys::ReadClipboard();
    ASSERT_EQ(read.kind, winsys::ClipboardKind::File);
    EXPECT_EQ(read.file.kind, winsys::DropKind::OneFile);
    EXPECT_EQ(read.file.path, file);
}

} // namespace
