#include "OpenDecoders.h"

#include "BackgroundWork.h"
#include "FileText.h"

#include <future>
#include <system_error>

namespace {

void DecodeInto(DecodedFile& file, const std::vector<std::uint8_t>& bytes)
{
    const auto decodeForOperations = [&bytes, &file] { file.image = DecodeColourImage(bytes); };
    std::future<void> operations;
    try {
        operations = std::async(std::launch::async, decodeForOperations);
    } catch (const std::system_error&) {
        decodeForOperations(); // no thread to be had: one after the other
    }
    file.picture = winsys::Picture::LoadFromMemory(bytes.data(), bytes.size(), &file.shown);
    if (operations.valid())
        operations.get();
}

} // namespace

// Both decoders run off the window thread, so the windows repaint however long they take.
// Where no application object exists yet (tests without a display), Qt's decoder stays on the
// calling thread: Qt objects made first on another one would make it Qt's main thread.
DecodedFile DecodeBoth(const std::vector<std::uint8_t>& bytes)
{
    DecodedFile file;
    winsys::RunOffTheWindowThread([&file, &bytes] { DecodeInto(file, bytes); });
    if (file.shown == winsys::LoadStatus::TooLarge)
        file.image = cv::Mat();
    return file;
}
