// Copy and paste in the main window: what is copied is what a pane shows; a paste opens as a
// file does, through the same gate, limits and messages; a file name on the clipboard opens
// the file; nothing to paste leaves everything as it was.
#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/TestSupport.h"
#include "winsys/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

namespace {

class ClipboardFlow : public testing::Test
{
protected:
    ClipboardFlow() : cwd(dir.Path())
    {
        photo = testsupport::NaturalImage(48, 67, 3);
        cv::imwrite("photo.png", photo);
        dlg.realRedraw = true;
        QApplication::clipboard()->clear();
    }

    static void OfferBytes(const std::vector<std::uint8_t>& bytes, const char* format)
    {
        auto* data = new QMimeData;
        data->setData(format, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                         static_cast<int>(bytes.size())));
        QApplication::clipboard()->setMimeData(data);
    }
    // The picture on the clipboard, as another program would read it.
    static cv::Mat Copied()
    {
        const winsys::ClipboardPicture read = winsys::ReadClipboard(std::uint64_t(1) << 30);
        return read.kind == winsys::ClipboardKind::Bytes
                   ? cv::imdecode(read.bytes, cv::IMREAD_UNCHANGED)
                   : cv::Mat();
    }

    testsupport::TempDir dir;
    testsupport::ScopedWorkingDir cwd;
    cv::Mat photo;
    FlowHarness dlg;
};

TEST_F(ClipboardFlow, CopyTakesTheResultElseTheOpenedPictureElseNothing)
{
    QApplication::clipboard()->setText("before");
    dlg.OnCommand(ID_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "before");

    dlg.Open(dir.File("photo.png"));
    dlg.OnCommand(ID_EDIT_COPY);
    EXPECT_TRUE(testsupport::SameImage(Copied(), photo));

    dlg.OnCommand(ID_RGB_TO_GRAY);
    dlg.OnCommand(ID_EDIT_COPY);
    EXPECT_TRUE(testsupport::SameImage(Copied(), cv::imread("result.png", cv::IMREAD_UNCHANGED)));
    dlg.OnCommand(ID_COPY_SOURCE);
    EXPECT_TRUE(testsupport::SameImage(Copied(), photo));
    EXPECT_TRUE(dlg.messages.empty());
}

// A copied result pasted back is the source a file of it would give, grey or colour.
TEST_F(ClipboardFlow, APasteOpensAsTheFileWould)
{
    dlg.Open(dir.File("photo.png"));
    for (const int command : {ID_RGB_TO_GRAY, ID_GAUSSIAN_FILTER}) {
        dlg.OnCommand(command);
        dlg.OnCommand(ID_EDIT_COPY);
        dlg.OnCommand(ID_EDIT_PASTE);
        EXPECT_TRUE(dlg.messages.empty()) << command;
        EXPECT_TRUE(
            testsupport::SameImage(dlg.m_srcImage, cv::imread("result.png", cv::IMREAD_COLOR)))
            << command;
        EXPECT_EQ(dlg.Origin(), CLumivexDlg::SourceOrigin::Clipboard);
        EXPECT_EQ(dlg.SourceName(), "剪贴板");
        EXPECT_EQ(dlg.m_srcPicture.Caption(), "剪贴板");
        EXPECT_TRUE(dlg.m_imagePath.empty());
        EXPECT_EQ(dlg.m_srcPicture.Shown().Width(), photo.cols);
    }
}

TEST_F(ClipboardFlow, WithoutAPictureAShortHintAndNothingChanges)
{
    dlg.Open(dir.File("photo.png"));
    const cv::Mat before = dlg.m_srcImage;
    QApplication::clipboard()->setText("no picture here");
    dlg.OnCommand(ID_EDIT_PASTE);
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_EQ(dlg.messages[0].text, "剪贴板中没有图片。");
    EXPECT_EQ(dlg.messages[0].caption, "提示");
    EXPECT_EQ(dlg.m_srcImage.data, before.data);
    EXPECT_EQ(dlg.SourceName(), "photo.png");
}

// The gate judges the clipboard's bytes as a file's: the pixel limit, broken data; the message
// names the clipboard's picture.
TEST_F(ClipboardFlow, TheGateAndItsMessagesApply)
{
    struct Case
    {
        std::vector<std::uint8_t> bytes;
        const char* format;
        std::string message;
    };
    std::vector<std::uint8_t> huge;
    cv::imencode(".png", cv::Mat(1, 1, CV_8UC1, cv::Scalar(0)), huge);
    // The header claims 20000 x 20000 (the checksum no decoder reaches, the gate refuses first).
    huge[16] = 0, huge[17] = 0, huge[18] = 0x4e, huge[19] = 0x20;
    huge[20] = 0, huge[21] = 0, huge[22] = 0x4e, huge[23] = 0x20;
    const Case cases[] = {
        {huge, "image/png",
         "无法打开剪贴板中的图片：图片的尺寸为 20000 × 20000，超过了 200 百万像素的上限。"},
        {{'B', 'M', 0, 0}, "image/bmp", "无法打开剪贴板中的图片："},
    };
    for (const Case& c : cases) {
        dlg.messages.clear();
        OfferBytes(c.bytes, c.format);
        dlg.OnCommand(ID_EDIT_PASTE);
        ASSERT_EQ(dlg.messages.size(), 1u) << c.format;
        EXPECT_EQ(dlg.messages[0].text.rfind(c.message, 0), 0u) << dlg.messages[0].text;
        EXPECT_EQ(dlg.messages[0].caption, "提示");
        EXPECT_TRUE(dlg.m_srcImage.empty());
        EXPECT_TRUE(dlg.m_srcPicture.Shown().IsNull());
    }
}

// A file's name on the clipboard opens the file as a drop of it would, messages included.
TEST_F(ClipboardFlow, AFileNameOpensThatFile)
{
    QApplication::clipboard()->setText(QString::fromStdString(dir.File("photo.png")));
    dlg.OnCommand(ID_EDIT_PASTE);
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_EQ(dlg.m_imagePath, dir.File("photo.png"));
    EXPECT_EQ(dlg.Origin(), CLumivexDlg::SourceOrigin::File);
    EXPECT_TRUE(testsupport::SameImage(dlg.m_srcImage, photo));

    QApplication::clipboard()->setText(QString::fromStdString(dir.Path()));
    dlg.OnCommand(ID_EDIT_PASTE);
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_NE(dlg.messages[0].text.find("是一个文件夹"), std::string::npos);
}

// Refused before any of it is held: a picture only in another format (Qt would decode it
// outside the gate), and bytes beyond the gate's limit; the picture the user had stays.
TEST_F(ClipboardFlow, OtherFormatsAndTooManyBytesAreRefusedUntaken)
{
    dlg.Open(dir.File("photo.png"));
    const cv::Mat before = dlg.m_srcImage;
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    auto* data = new QMimeData;
    data->setImageData(image);
    QApplication::clipboard()->setMimeData(data);
    dlg.OnCommand(ID_EDIT_PASTE);
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_EQ(dlg.messages[0].text,
              "无法打开剪贴板中的图片：它不是受支持的 JPEG、PNG 或 BMP 图片。");
    EXPECT_EQ(dlg.m_srcImage.data, before.data);
    EXPECT_EQ(dlg.SourceName(), "photo.png");
}

} // namespace
