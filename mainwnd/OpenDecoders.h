// A chosen file decoded twice at once: by the window layer for the left pane, and by OpenCV
// for the operations.
#pragma once

#include "Picture.h"

#include <string>

#include <opencv2/core.hpp>

struct DecodedFile
{
    winsys::Picture picture; // null when the window layer could not decode the file
    winsys::LoadStatus shown = winsys::LoadStatus::Unreadable;
    cv::Mat image; // cv::imread in colour; empty when OpenCV could not decode the file
};

// Both decodings, run concurrently. A header that declares more pixels than a picture may
// have reaches neither decoder (shown is TooLarge); so does a picture the window layer
// found too large only once decoded.
DecodedFile DecodeBoth(const std::string& path);
