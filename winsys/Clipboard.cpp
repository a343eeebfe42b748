#include "winsys/Clipboard.h"

#include "picture/ImageMat.h"
#include "picture/PngOfPicture.h"
#include "winsys/BackgroundWork.h"
#include "winsys/ClipboardText.h"
#include "winsys/ForeignClipboard.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include <climits>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>

namespace winsys {
namespace {

constexpr const char* kPng = "image/png";
// Up to this size Qt's slowest conversion for another program (XPM) takes well under a
// second; beyond it a program asking for BMP, XPM or PPM would hold the window thread.
constexpr qint64 kPlainImagePixels = 512 * 512;

// The parallel encoder's file in one buffer of the size Qt can hold; empty when it is larger.
QByteArray Assembled(const codec::PngFile& png)
{
    if (png.Size() > static_cast<std::size_t>(INT_MAX))
        return {};
    QByteArray bytes(static_cast<int>(png.Size()), Qt::Uninitialized);
    char* out = bytes.data();
    for (const iovec& piece : png.Pieces()) {
        std::memcpy(out, piece.iov_base, piece.iov_len);
        out += piece.iov_len;
    }
    return bytes;
}

// The parallel encoder is much faster than Qt's on a large picture; a picture it does not
// take (with alpha) is left to Qt. Empty when it cannot be written.
QByteArray PngOf(const QImage& image)
{
    try {
        if (const std::optional<codec::PngFile> png = picture::PngOfPicture(image))
            return Assembled(*png);
    } catch (const std::exception&) {
        return {};
    }
    QByteArray written;
    QBuffer buffer(&written);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return written;
}

std::vector<std::uint8_t> BytesOf(const QByteArray& data)
{
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

// Our own clipboard, or one on a platform without X: Qt holds it in this process already.
ClipboardPicture ReadHeldClipboard(const QMimeData& data, std::uint64_t limit)
{
    ClipboardPicture content;
    for (std::size_t i = 0; i < kFileFormatCount; ++i) {
        if (!data.hasFormat(kFileFormats[i]))
            continue;
        const QByteArray bytes = data.data(kFileFormats[i]);
        if (static_cast<std::uint64_t>(bytes.size()) > limit) {
            content.kind = ClipboardKind::TooLarge;
            return content;
        }
        if (!bytes.isEmpty()) {
            content.kind = ClipboardKind::Bytes;
            content.bytes = BytesOf(bytes);
            return content;
        }
    }
    content = FileOf(data.hasUrls() ? data.urls() : UrlsInText(data.text()));
    if (content.kind == ClipboardKind::Nothing) {
        const QStringList formats = data.formats();
        if (data.hasImage() || std::any_of(formats.begin(), formats.end(), [](const QString& f) {
                return IsOtherPicture(f.toStdString());
            }))
            content.kind = ClipboardKind::OtherFormat;
    }
    return content;
}

} // namespace

bool CopyToClipboard(const picture::Picture& picture)
{
    if (picture.IsNull())
        return true;
    const QImage& image = picture.Image();
    QByteArray png;
    try {
        RunOffTheWindowThread([&image, &png] { png = PngOf(image); });
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (png.isEmpty())
        return false;
    auto data = std::make_unique<QMimeData>();
    data->setData(kPng, png);
    if (qint64(image.width()) * image.height() <= kPlainImagePixels)
        data->setImageData(image);
    QApplication::clipboard()->setMimeData(data.release());
    return true;
}

ClipboardPicture ReadClipboard(std::uint64_t limit)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !clipboard->ownsClipboard())
        if (const std::unique_ptr<SelectionTransfer> transfer = SelectionTransfer::Connect())
            return ReadForeignClipboard(*transfer, limit);
    const QMimeData* data = clipboard->mimeData();
    return data ? ReadHeldClipboard(*data, limit) : ClipboardPicture();
}

} // namespace winsys
