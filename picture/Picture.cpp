#include "picture/Picture.h"

#include "picture/DecodeBuffer.h"
#include "picture/ImageMat.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstring>
#include <limits>

namespace picture {
namespace {

// The decoded picture, or a null image with the reason.
QImage Decode(QImageReader& reader, LoadStatus& status, DecodeBuffer& buffer)
{
    reader.setAutoTransform(true);
    const QSize declared = reader.size();
    // Decoders fill the image they are given when it has the size and format they need, and
    // some leave pixels unset (a BMP whose RLE data ends early): those must be 0, not
    // whatever the memory held before.
    QImage image;
    const QImage::Format format = reader.imageFormat();
    if (declared.isValid() && format != QImage::Format_Invalid)
        image = buffer.Image(declared, format);
    if (!reader.read(&image) || image.isNull()) {
        status = LoadStatus::Unreadable;
        return QImage();
    }
    status = LoadStatus::Ok;
    return image;
}

void CopyRow(const unsigned char* from, uchar* to, int width, int channels)
{
    if (channels != 4) {
        std::memcpy(to, from, static_cast<std::size_t>(width) * channels);
        return;
    }
    for (int x = 0; x < width; ++x, from += 4, to += 4) {
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
        to[3] = from[3];
    }
}

QImage CopyOf(const PixelView& pixels, QImage::Format format)
{
    QImage image(pixels.width, pixels.height, format);
    if (image.isNull())
        return image;
    for (int y = 0; y < pixels.height; ++y)
        CopyRow(pixels.data + static_cast<std::size_t>(y) * pixels.step, image.scanLine(y),
                pixels.width, pixels.channels);
    return image;
}

// An image over pixels someone else keeps; the owner is let go with the image's last copy.
QImage SharedImage(const PixelView& pixels, QImage::Format format)
{
    if (pixels.step > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return QImage();
    auto* owner = new std::shared_ptr<const void>(pixels.owner);
    QImage image(
        pixels.data, pixels.width, pixels.height, static_cast<int>(pixels.step), format,
        [](void* info) { delete static_cast<std::shared_ptr<const void>*>(info); }, owner);
    if (image.isNull())
        delete owner;
    return image;
}

const QImage& NullImage()
{
    static const QImage null;
    return null;
}

} // namespace

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;

Picture Picture::Read(QImageReader& reader, LoadStatus* status)
{
    LoadStatus result = LoadStatus::Unreadable;
    Picture picture;
    try {
        DecodeBuffer buffer;
        QImage image = buffer.Compact(Decode(reader, result, buffer));
        if (!image.isNull())
            picture.m_image = std::make_shared<const QImage>(std::move(image));
        else if (result == LoadStatus::Ok)
            result = LoadStatus::Unreadable;
    } catch (...) {
        result = LoadStatus::Unreadable;
        picture = Picture();
    }
    if (status)
        *status = result;
    return picture;
}

// The bytes are read where they are, not copied.
Picture Picture::LoadFromMemory(const unsigned char* data, std::size_t size, LoadStatus* status)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        if (status)
            *status = LoadStatus::Unreadable;
        return Picture();
    }
    QBuffer buffer;
    buffer.setData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return Read(reader, status);
}

// Grey and BGR keep their layout; BGRA becomes RGBA, a byte order Qt has a format for.
Picture Picture::FromPixels(const PixelView& pixels)
{
    const QImage::Format format = CompactFormat(pixels.channels);
    if (!pixels.data || pixels.width <= 0 || pixels.height <= 0 || format == QImage::Format_Invalid)
        return Picture();
    try {
        QImage image = pixels.owner && pixels.channels != 4 ? SharedImage(pixels, format)
                                                            : CopyOf(pixels, format);
        if (image.isNull())
            return Picture();
        Picture picture;
        picture.m_image = std::make_shared<const QImage>(std::move(image));
        return picture;
    } catch (...) {
        return Picture();
    }
}

bool Picture::SharesPixelsWith(const Picture& other) const
{
    return !IsNull() && m_image == other.m_image;
}

bool Picture::IsNull() const
{
    return !m_image || m_image->isNull();
}

int Picture::Width() const
{
    return IsNull() ? 0 : m_image->width();
}

int Picture::Height() const
{
    return IsNull() ? 0 : m_image->height();
}

const QImage& Picture::Image() const
{
    return m_image ? *m_image : NullImage();
}

} // namespace picture
