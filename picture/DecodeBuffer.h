// A decoder's image in a buffer of our own (not Qt's), so that making it compact can reuse the
// buffer instead of holding a second copy: a 32-bit or 64-bit decoding of a large picture
// then never lives beside its compact form.
#pragma once

#include <QImage>

#include <memory>

namespace picture {

class DecodeBuffer
{
public:
    // A zeroed image over a new buffer, for a decoder to fill; null when memory ran out.
    QImage Image(const QSize& size, QImage::Format format);
    // The decoded image in its compact form. Where it is still the image over this buffer
    // (the decoder filled it, nothing else refers to it) and its compact pixels take no more
    // room, they are made within the buffer, which then shrinks; otherwise as Compact() does.
    QImage Compact(QImage decoded);

private:
    struct Block
    {
        uchar* data = nullptr;
        bool alive = false; // an image still refers to it
        bool taken = false; // the data went on to the compact image
    };
    std::shared_ptr<Block> m_block;
};

} // namespace picture
