#include "Picture.h"

#include "FileNames.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSysInfo>

#include <cstring>
#include <limits>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace winsys {
namespace {

bool TooLarge(QSize size)
{
    return static_cast<long long>(size.width()) * size.height() > Picture::kMaxPixels;
}

// The decoded picture, or a null image with the reason.
QImage Decode(QImageReader& reader, LoadStatus& status)
{
    reader.setAutoTransform(true);
    const QSize declared = reader.size();
    if (declared.isValid() && TooLarge(declared)) {
        status = LoadStatus::TooLarge;
        return QImage();
    }
    // Decoders fill the image they are given when it has the size and format they need, and
    // some leave pixels unset (a BMP whose RLE data ends early): those must be 0, not
    // whatever the memory held before.
    QImage image;
    const QImage::Format format = reader.imageFormat();
    if (declared.isValid() && format != QImage::Format_Invalid) {
        image = QImage(declared, format);
        image.fill(0);
    }
    if (!reader.read(&image) || image.isNull()) {
        status = LoadStatus::Unreadable;
        return QImage();
    }
    // A decoder that could not tell the size beforehand is held to the limit afterwards.
    if (TooLarge(image.size())) {
        status = LoadStatus::TooLarge;
        return QImage();
    }
    status = LoadStatus::Ok;
    return image;
}

// The compact form a decoded picture is kept in: 32 bits only where there is alpha.
QImage::Format CompactFormat(const QImage& image)
{
    if (image.hasAlphaChannel())
        return QImage::Format_RGBA8888;
    switch (image.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return QImage::Format_Grayscale8;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        return image.isGrayscale() ? QImage::Format_Grayscale8 : QImage::Format_BGR888;
    default:
        return QImage::Format_BGR888;
    }
}

// Qt's 32-bit formats are B, G, R, A/X in memory on this byte order: OpenCV converts them on
// all cores, where QImage::convertTo takes one.
bool ConvertOnAllCores(const QImage& from, QImage& to)
{
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return false;
    const bool opaque = from.format() == QImage::Format_RGB32;
    if (!opaque && from.format() != QImage::Format_ARGB32)
        return false;
    to = QImage(from.size(), opaque ? QImage::Format_BGR888 : QImage::Format_RGBA8888);
    if (to.isNull())
        return true; // no memory: a null picture
    const cv::Mat in(from.height(), from.width(), CV_8UC4, const_cast<uchar*>(from.constBits()),
                     static_cast<std::size_t>(from.bytesPerLine()));
    cv::Mat out(to.height(), to.width(), opaque ? CV_8UC3 : CV_8UC4, to.bits(),
                static_cast<std::size_t>(to.bytesPerLine()));
    cv::cvtColor(in, out, opaque ? cv::COLOR_BGRA2BGR : cv::COLOR_BGRA2RGBA);
    return true;
}

// Decoders hand out 32-bit pixels for most colour files; the picture keeps 24.
QImage Compact(QImage image)
{
    const QImage::Format format = CompactFormat(image);
    if (image.format() == format)
        return image;
    QImage compact;
    if (ConvertOnAllCores(image, compact))
        return compact;
    image.convertTo(format);
    return image;
}

QImage::Format FormatFor(int channels)
{
    switch (channels) {
    case 1:
        return QImage::Format_Grayscale8;
    case 3:
        return QImage::Format_BGR888;
    case 4:
        return QImage::Format_RGBA8888;
    default:
        return QImage::Format_Invalid;
    }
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
        QImage image = Compact(Decode(reader, result));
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

Picture Picture::Load(const std::string& path, LoadStatus* status)
{
    QImageReader reader(FromFileName(path));
    return Read(reader, status);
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

bool Picture::ReadSize(const std::string& path, int& width, int& height)
{
    try {
        QImageReader reader(FromFileName(path));
        reader.setAutoTransform(true);
        QSize size = reader.size();
        if (!size.isValid())
            return false;
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            size.transpose();
        width = size.width();
        height = size.height();
        return true;
    } catch (...) {
        return false;
    }
}

// Grey and BGR keep their layout; BGRA becomes RGBA, a byte order Qt has a format for.
Picture Picture::FromPixels(const PixelView& pixels)
{
    const QImage::Format format = FormatFor(pixels.channels);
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

bool Picture::HasAlpha() const
{
    return !IsNull() && m_image->hasAlphaChannel();
}

std::uint32_t Picture::Pixel(int x, int y) const
{
    if (IsNull() || !m_image->valid(x, y))
        return 0;
    return m_image->pixel(x, y);
}

const QImage& Picture::Image() const
{
    return m_image ? *m_image : NullImage();
}

} // namespace winsys
