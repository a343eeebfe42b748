#include "winsys/Clipboard.h"

#include "picture/ImageMat.h"
#include "picture/PngOfPicture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

#include <climits>
#include <exception>
#include <memory>
#include <optional>

namespace winsys {
namespace {

constexpr const char* kPng = "image/png";
// The file formats the gate takes, in the order they are asked for.
constexpr const char* kFileFormats[] = {kPng, "image/jpeg", "image/bmp"};

std::vector<std::uint8_t> BytesOf(const QByteArray& data)
{
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

// The parallel encoder is much faster than Qt's on a large picture; a picture it does not
// take (with alpha) is left to Qt.
std::optional<std::vector<unsigned char>> PngOf(const QImage& image)
{
    try {
        const std::optional<codec::PngFile> png = picture::PngOfPicture(image);
        if (!png)
            return std::nullopt;
        return png->Bytes();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// An image in a format the gate does not read, as PNG; empty when it cannot be written.
std::vector<std::uint8_t> EncodedImage(const QMimeData& data)
{
    const QImage image = picture::Compact(qvariant_cast<QImage>(data.imageData()));
    if (image.isNull())
        return {};
    if (std::optional<std::vector<unsigned char>> png = PngOf(image))
        return std::move(*png);
    QByteArray written;
    QBuffer buffer(&written);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return BytesOf(written);
}

// Addresses from text: one absolute path or address a line; none when any line is other text.
QList<QUrl> UrlsInText(const QString& text)
{
    QList<QUrl> urls;
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        const QString item = line.trimmed();
        if (item.isEmpty())
            continue;
        if (item.startsWith('/'))
            urls.append(QUrl::fromLocalFile(item));
        else if (item.contains(QLatin1String("://")))
            urls.append(QUrl(item));
        else
            return {};
    }
    return urls;
}

} // namespace

void CopyToClipboard(const picture::Picture& picture)
{
    if (picture.IsNull())
        return;
    auto data = std::make_unique<QMimeData>();
    const std::optional<std::vector<unsigned char>> png = PngOf(picture.Image());
    if (png && png->size() <= static_cast<std::size_t>(INT_MAX))
        data->setData(kPng, QByteArray(reinterpret_cast<const char*>(png->data()),
                                       static_cast<int>(png->size())));
    data->setImageData(picture.Image());
    QApplication::clipboard()->setMimeData(data.release());
}

ClipboardPicture ReadClipboard()
{
    ClipboardPicture content;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return content;
    for (const char* format : kFileFormats) {
        const QByteArray bytes = data->hasFormat(format) ? data->data(format) : QByteArray();
        if (!bytes.isEmpty()) {
            content.kind = ClipboardKind::Bytes;
            content.bytes = BytesOf(bytes);
            return content;
        }
    }
    if (data->hasImage()) {
        content.bytes = EncodedImage(*data);
        if (!content.bytes.empty()) {
            content.kind = ClipboardKind::Bytes;
            return content;
        }
    }
    const QList<QUrl> urls = data->hasUrls() ? data->urls() : UrlsInText(data->text());
    if (!urls.isEmpty()) {
        content.kind = ClipboardKind::File;
        content.file = ClassifyDrop(urls);
    }
    return content;
}

} // namespace winsys
