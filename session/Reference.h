// The reference picture a session compares its results with ("与参考图比较…"): the clean
// original of a noisy exercise, read through the same gate and decoders as an open, kept as
// its grey levels.
#pragma once

#include "session/Failure.h"
#include "session/Runner.h"

#include <string>

#include <opencv2/core.hpp>

namespace session {

struct ReferencePicture
{
    std::string path; // UTF-8, as chosen
    cv::Mat grey;     // its grey levels; empty: no reference

    bool Chosen() const { return !grey.empty(); }
};

// Reads the picture file as an open does, off the window's thread through 'run'. A picture
// not of 'size' (when given, non-empty) is refused. The failure when refused, else nothing
// and 'reference' set.
Outcome ReadReference(const std::string& path, const cv::Size& size, const Runner& run,
                      ReferencePicture& reference);

} // namespace session
