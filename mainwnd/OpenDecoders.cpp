#include "mainwnd/OpenDecoders.h"

#include "mainwnd/FileText.h"

#include <future>
#include <system_error>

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
    if (file.shown == picture::LoadStatus::TooLarge)
        file.image = cv::Mat();
    return file;
}
