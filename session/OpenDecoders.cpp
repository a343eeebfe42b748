#include "session/OpenDecoders.h"

#include "gate/Gate.h"
#include "picture/PictureMat.h"
#include "session/ColourDecode.h"

#include <cstring>
#include <future>
#include <system_error>

namespace session {
namespace {

std::uint64_t PixelsOf(int width, int height)
{
    return std::uint64_t(width) * std::uint64_t(height);
}

void DecodeInto(DecodedFile& file, const std::vector<std::uint8_t>& bytes, bool concurrently)
{
    const auto decodeForOperations = [&bytes, &file] {
        file.image = picture::ReadOnlyMat(DecodeColourImage(bytes));
    };
    std::future<void> operations;
    try {
        if (concurrently)
            operations = std::async(std::launch::async, decodeForOperations);
    } catch (const std::system_error&) {
    }
    file.picture = picture::Picture::LoadFromMemory(bytes.data(), bytes.size(), &file.shown);
    if (operations.valid())
        operations.get();
    else // one after the other, by choice or for want of a thread
        decodeForOperations();
}

bool SamePixels(const cv::Mat& a, const cv::Mat& b)
{
    if (a.size() != b.size() || a.type() != b.type())
        return false;
    const std::size_t row = a.cols * a.elemSize();
    for (int y = 0; y < a.rows; ++y)
        if (std::memcmp(a.ptr(y), b.ptr(y), row) != 0)
            return false;
    return true;
}

// Where both decoders made the same pixels, as one libjpeg or libpng under both usually
// does, the pane shows OpenCV's: the picture is held once instead of twice from then on.
void ShareEqualPixels(DecodedFile& file)
{
    if (file.picture.IsNull() || file.image.empty() ||
        !SamePixels(picture::MatOf(file.picture), file.image))
        return;
    const picture::Picture shared = picture::Picture::FromPixels(picture::SharedViewOf(file.image));
    if (!shared.IsNull())
        file.picture = shared;
}

} // namespace

DecodedFile DecodeBoth(const std::vector<std::uint8_t>& bytes, const Runner& run, bool concurrently)
{
    DecodedFile file;
    run([&file, &bytes, concurrently] { DecodeInto(file, bytes, concurrently); });
    file.tooLarge = PixelsOf(file.picture.Width(), file.picture.Height()) > gate::kMaxPixels ||
                    PixelsOf(file.image.Mat().cols, file.image.Mat().rows) > gate::kMaxPixels;
    if (file.tooLarge) {
        file.picture = picture::Picture();
        file.shown = picture::LoadStatus::Unreadable;
        file.image = picture::ReadOnlyMat();
    }
    ShareEqualPixels(file);
    return file;
}

} // namespace session
