// The batch opens files as the window's open does: the same gate, the same OpenCV decoding,
// the same limits and reasons.
#pragma once

#include "gate/Gate.h"

#include <string>

#include <opencv2/core.hpp>

namespace batch {

// The file through the gate (read whole, judged). Refused: 'reason' says why in Chinese.
gate::Verdict ReadThroughGate(const std::string& path, std::string& reason);

// The accepted bytes decoded for the operations (BGR, 8-bit). Empty with 'reason' set when
// OpenCV cannot decode them or makes more pixels than the gate allows.
cv::Mat DecodeForOperations(const gate::Verdict& verdict, std::string& reason);

} // namespace batch
