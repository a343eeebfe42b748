#include "mainwnd/OpenDecoders.h"

#include "gate/Gate.h"
#include "mainwnd/FileText.h"

#include <future>
#include <system_error>

namespace mainwnd {
namespace {

std::uint64_t PixelsOf(int width, int height)
{
    return std::uint64_t(width) * std::uint64_t(height);
}

} // namespace

// Qt's decoder stays on the calling (GUI) thread: Qt objects made first on another thread
// would make that one Qt's main thread where no application object exists yet. OpenCV's
// decoder has no such ties.
DecodedFile DecodeBoth(const std::vector<std::uint8_t>& bytes)
{
    DecodedFile file;
    const auto decodeForOperations = [&bytes, &file] { file.image = DecodeColourImage(bytes); };
    std::future<void> operations;
    try {
        operations = std::async(std::launch::async, decodeForOperations);
    } catch (const std::system_error&) {
        decodeForOperations(); // no thread to be had: one after the other
    }
    file.picture = picture::Picture::LoadFromMemory(bytes.data(), bytes.size(), &file.shown);
    if (operations.valid())
        operations.get();
    file.tooLarge = PixelsOf(file.picture.Width(), file.picture.Height()) > gate::kMaxPixels ||
                    PixelsOf(file.image.cols, file.image.rows) > gate::kMaxPixels;
    if (file.tooLarge) {
        file.picture = picture::Picture();
        file.shown = picture::LoadStatus::Unreadable;
        file.image = cv::Mat();
    }
    return file;
}

} // namespace mainwnd
