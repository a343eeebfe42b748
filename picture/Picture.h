// A decoded picture for display and saving (Qt's image load, draw and save). Pictures
// are held compactly: 8-bit grey, 24-bit colour, and 32 bits only where there is alpha.
#pragma once

#include "res/Fault.h"

#include <cstddef>
#include <memory>
#include <string>

class QImage;
class QImageReader;

namespace picture {

// Pixels handed in from outside: 8-bit grey (1 channel), BGR (3 channels) or BGRA (4), rows
// 'step' bytes apart.
struct PixelView
{
    int width = 0;
    int height = 0;
    int channels = 0;
    const unsigned char* data = nullptr;
    std::size_t step = 0;
    // When set, it keeps 'data' alive, and a grey or BGR picture refers to the pixels instead
    // of copying them: whoever hands them in must not change them afterwards.
    std::shared_ptr<const void> owner = nullptr;
};

enum class LoadStatus
{
    Ok,
    Unreadable
};

class Picture
{
public:
    Picture();
    ~Picture();
    Picture(const Picture&);
    Picture& operator=(const Picture&);

    // Decodes a whole file's bytes held in memory, applying its EXIF orientation; the format
    // is told by the content. No size limit here: callers hand in only bytes whose declared size
    // they have held to theirs.
    static Picture LoadFromMemory(const unsigned char* data, std::size_t size,
                                  LoadStatus* status = nullptr);
    // The given pixels, copied unless the view has an owner (4 channels are taken as BGRA).
    static Picture FromPixels(const PixelView& pixels);

    // Writes the picture with the encoder that the path's extension names, with the
    // encoder's defaults, atomically and synced to the disk: an existing file survives a
    // failed write or a crash, and keeps its permissions. The path's bytes are used as they
    // are. On failure returns false and says why in 'why'.
    bool Save(const std::string& path, res::Fault* why = nullptr) const;
    // Whether some encoder of Qt's writes files with this extension (".jpg", ".png").
    static bool HasEncoderFor(const std::string& path);

    bool IsNull() const;
    int Width() const;
    int Height() const;
    // Whether both are copies of one picture (not merely equal pixels); never for null ones.
    bool SharesPixelsWith(const Picture& other) const;

    // For picture/ itself: Format_Grayscale8, Format_BGR888 or Format_RGBA8888.
    const QImage& Image() const;

private:
    static Picture Read(QImageReader& reader, LoadStatus* status);

    std::shared_ptr<const QImage> m_image;
};

} // namespace picture
