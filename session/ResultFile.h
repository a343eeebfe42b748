// "result.png" in the working folder: each result is written there, and the result histogram
// reads it back.
#pragma once

#include "fileio/FileStamp.h"
#include "session/Failure.h"
#include "session/Runner.h"

#include <optional>

#include <opencv2/core.hpp>

namespace session {

// The result as the whole new "result.png", replacing the old one only once complete; the
// file's stamp after the write. Throws (res::Faulted, std::bad_alloc).
std::optional<fileio::FileStamp> WriteResultFile(const cv::Mat& result);

// The picture "result.png" holds, as a colour decode gives it: 'ours' in colour while the
// file is still the one stamped, else the file decoded (through 'run'). Empty with the
// reason when there is no such file, or it is refused or broken; 'decoded' tells that the
// picture came from the file.
Outcome ReadResultFile(const cv::Mat& ours, const std::optional<fileio::FileStamp>& stamp,
                       const Runner& run, cv::Mat& picture, bool& decoded);

} // namespace session
