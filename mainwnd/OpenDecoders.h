// A chosen file's bytes, as the gate passed them, decoded twice at once: by the window layer
// for the left pane, and by OpenCV for the operations.
#pragma once

#include "Picture.h"

#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

struct DecodedFile
{
    winsys::Picture picture; // null when the window layer could not decode the file
    winsys::LoadStatus shown = winsys::LoadStatus::Unreadable;
    cv::Mat image; // cv::imdecode in colour; empty when OpenCV could not decode the file
};

// Both decodings, run concurrently and off the window thread while the windows repaint
// (winsys::RunOffTheWindowThread). A picture the window layer found too large only once
// decoded is dropped by both (shown is TooLarge).
DecodedFile DecodeBoth(const std::vector<std::uint8_t>& bytes);
