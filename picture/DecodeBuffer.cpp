/*
 * Hands a decoder zeroed memory to fill, then rewrites the pixels to their compact format inside
 * that same memory. Image() allocates the block and shares its record between this object and the
 * image's cleanup function, so Compact() can tell whether the block still belongs to the decoded
 * image. If it does and a row converter fits, the rows are converted in stages, the block changes
 * hands and is shrunk; otherwise the general conversion makes a separate image.
 */
#include "picture/DecodeBuffer.h"

#include "picture/ImageMat.h"

#include <QSysInfo>

#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace picture {
namespace {

using RowConverter = void (*)(const uchar* from, uchar* to, int width);

// As Qt rounds 16 bits to 8.
uchar Eight(quint16 value)
{
    // Without the subtraction 65535 would give 65663 >> 8 = 256, which wraps to 0 in a uchar; with
    // it, 65408 >> 8 = 255.
    return static_cast<uchar>((value - (value >> 8) + 0x80) >> 8);
}

// Qt's 32-bit formats are B, G, R, A/X in memory on a little-endian machine.
void Rgb32ToBgr(const uchar* from, uchar* to, int width)
{
    const cv::Mat in(1, width, CV_8UC4, const_cast<uchar*>(from));
    cv::Mat out(1, width, CV_8UC3, to);
    // The output header already has the right size and type, so OpenCV writes into the caller's
    // row instead of allocating a matrix.
    cv::cvtColor(in, out, cv::COLOR_BGRA2BGR);
}

void Argb32ToRgba(const uchar* from, uchar* to, int width)
{
    const cv::Mat in(1, width, CV_8UC4, const_cast<uchar*>(from));
    cv::Mat out(1, width, CV_8UC4, to);
    cv::cvtColor(in, out, cv::COLOR_BGRA2RGBA);
}

// 16-bit R, G, B, A in memory, alpha not premultiplied.
void Rgba64ToRgba(const uchar* from, uchar* to, int width)
{
    const auto* in = reinterpret_cast<const quint16*>(from);
    for (int i = 0; i < width * 4; ++i)
        to[i] = Eight(in[i]);
}

void Rgbx64ToBgr(const uchar* from, uchar* to, int width)
{
    const auto* in = reinterpret_cast<const quint16*>(from);
    for (int x = 0; x < width; ++x, in += 4, to += 3) {
        // The order turns round from R, G, B to B, G, R, and the fourth value of each pixel is
        // skipped.
        to[0] = Eight(in[2]);
        to[1] = Eight(in[1]);
        to[2] = Eight(in[0]);
    }
}

void Grey16ToGrey(const uchar* from, uchar* to, int width)
{
    const auto* in = reinterpret_cast<const quint16*>(from);
    for (int x = 0; x < width; ++x)
        to[x] = Eight(in[x]);
}

RowConverter ConverterFor(QImage::Format from, QImage::Format to)
{
    // The 32-bit converters count on little-endian byte order; elsewhere null sends Compact() to
    // the general conversion.
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return nullptr;
    const struct
    {
        QImage::Format from, to;
        RowConverter convert;
    } converters[] = {
        {QImage::Format_RGB32, QImage::Format_BGR888, Rgb32ToBgr},
        {QImage::Format_ARGB32, QImage::Format_RGBA8888, Argb32ToRgba},
        {QImage::Format_RGBA64, QImage::Format_RGBA8888, Rgba64ToRgba},
        {QImage::Format_RGBX64, QImage::Format_BGR888, Rgbx64ToBgr},
        {QImage::Format_Grayscale16, QImage::Format_Grayscale8, Grey16ToGrey},
    };
    for (const auto& c : converters)
        if (c.from == from && c.to == to)
            return c.convert;
    return nullptr;
}

int BytesPerLine(int width, QImage::Format format)
{
    const int bits = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 16 bytes. The
    // sum is made in 64 bits so that a wide row cannot overflow it.
    return static_cast<int>((std::int64_t(width) * bits + 31) / 32 * 4);
}

// Rows from 'from' bytes apart to 'to' <= 'from' bytes apart, within one buffer. A row's
// result lands where earlier rows were read, so rows go in stages: the results of rows
// [a, b) fit below row a's source, and the rows of a stage run on all cores, each from a copy
// of its source.
void ConvertRowsInPlace(uchar* data, int width, int height, std::size_t from, std::size_t to,
                        RowConverter convert)
{
    int a = 0;
    while (a < height) {
        // Results of rows before b end at b * to, which must not pass a * from, where unread rows
        // begin. With from 400 and to 300, a = 100 gives b = 133: the results end at 39900, below
        // 40000. Near the top the quotient may not exceed a, so at least one row is taken. With
        // equal strides each row lands on itself, and one stage does them all.
        const int b =
            from == to
                ? height
                : std::max<std::int64_t>(a + 1, std::min<std::int64_t>(height, a * from / to));
        cv::parallel_for_(cv::Range(a, b), [&](const cv::Range& rows) {
            std::vector<uchar> source(from);
            for (int y = rows.start; y < rows.end; ++y) {
                // A row's result can overlap its own source, so the converter reads from this
                // copy.
                std::memcpy(source.data(), data + y * from, from);
                convert(source.data(), data + y * to, width);
            }
        });
        a = b;
    }
}

} // namespace

QImage DecodeBuffer::Image(const QSize& size, QImage::Format format)
{
    const int bytesPerLine = BytesPerLine(size.width(), format);
    // The block comes from the C allocator because Compact() may later pass it to realloc and
    // free.
    auto* data = static_cast<uchar*>(std::calloc(static_cast<std::size_t>(bytesPerLine),
                                                 static_cast<std::size_t>(size.height())));
    if (!data)
        return QImage();
    auto block = std::make_shared<Block>();
    block->data = data;
    block->alive = true;
    // The cleanup function takes a plain pointer, so it gets a shared_ptr of its own on the heap;
    // the record then outlives whichever of the image and this object goes first.
    auto* owner = new std::shared_ptr<Block>(block);
    QImage image(
        data, size.width(), size.height(), bytesPerLine, format,
        [](void* info) {
            auto* held = static_cast<std::shared_ptr<Block>*>(info);
            (*held)->alive = false;
            if (!(*held)->taken)
                std::free((*held)->data);
            delete held;
        },
        owner);
    // A null image has not taken over the owner and will not run the cleanup, so both allocations
    // are released here.
    if (image.isNull()) {
        delete owner;
        std::free(data);
        return image;
    }
    m_block = std::move(block);
    return image;
}

QImage DecodeBuffer::Compact(QImage decoded)
{
    const QImage::Format format = CompactFormat(decoded);
    if (decoded.format() == format)
        return decoded;
    const RowConverter convert = ConverterFor(decoded.format(), format);
    const int width = decoded.width(), height = decoded.height();
    const std::size_t from = static_cast<std::size_t>(decoded.bytesPerLine());
    const std::size_t to = static_cast<std::size_t>(BytesPerLine(width, format));
    // The alive test comes before the address test, as a freed block's address could be given to
    // another image. The image must also be the sole holder of its pixels, since they are about to
    // be overwritten.
    if (!convert || !m_block || !m_block->alive || decoded.constBits() != m_block->data ||
        !decoded.isDetached() || to > from)
        return picture::Compact(std::move(decoded));

    uchar* data = m_block->data;
    ConvertRowsInPlace(data, width, height, from, to, convert);
    // Must be set before the image is let go, or its cleanup would free the data still in use.
    // Until here the image owns the block, so an exception during conversion still frees it.
    m_block->taken = true;
    decoded = QImage();
    m_block.reset();
    // Shrinking keeps the data where it is; a failure leaves the larger block, which is fine.
    if (void* smaller = std::realloc(data, to * static_cast<std::size_t>(height)))
        data = static_cast<uchar*>(smaller);
    QImage compact(
        data, width, height, static_cast<int>(to), format, [](void* info) { std::free(info); },
        data);
    if (compact.isNull())
        std::free(data);
    return compact;
}

} // namespace picture
