#include "OpenDecoders.h"

#include "FileText.h"

#include <future>
#include <system_error>

namespace {

bool HeaderTooLarge(const std::string& path)
{
    int width = 0, height = 0;
    return winsys::Picture::ReadSize(path, width, height) &&
           static_cast<long long>(width) * height > winsys::Picture::kMaxPixels;
}

} // namespace

DecodedFile DecodeBoth(const std::string& path)
{
    DecodedFile file;
    if (HeaderTooLarge(path)) {
        file.shown = winsys::LoadStatus::TooLarge;
        return file;
    }
    const auto decodeForPane = [&path, &file] {
        file.picture = winsys::Picture::Load(path, &file.shown);
    };
    std::future<void> pane;
    try {
        pane = std::async(std::launch::async, decodeForPane);
    } catch (const std::system_error&) {
        decodeForPane(); // no thread to be had: one after the other
    }
    file.image = ReadColourImage(path);
    if (pane.valid())
        pane.get();
    if (file.shown == winsys::LoadStatus::TooLarge)
        file.image = cv::Mat();
    return file;
}
