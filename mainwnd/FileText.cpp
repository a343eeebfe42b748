/*
 * Reads a picture in colour, with OpenCV and memory errors turned into an empty matrix, and cuts
 * names from paths.
 */
#include "FileText.h"

#include <new>

#include <opencv2/imgcodecs.hpp>

cv::Mat ReadColourImage(const std::string& path)
{
    try {
        return cv::imread(path, cv::IMREAD_COLOR);
    } catch (const cv::Exception&) {
    } catch (const std::bad_alloc&) {
    }
    return cv::Mat();
}

std::string FileNameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtensionOf(const std::string& path)
{
    // Searching the name alone keeps a folder's dot out: "a.b/c" has no extension.
    const std::string name = FileNameOf(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}
