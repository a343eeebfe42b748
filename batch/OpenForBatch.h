// The batch opens files as the window's open does: the same gate, the same OpenCV decoding,
// the same limits and reasons.
#pragma once

#include "gate/Gate.h"
#include "res/Fault.h"

#include <optional>
#include <string>

#include <opencv2/core.hpp>

namespace batch {

// The file through the gate (read whole, judged). Refused: 'why' says why.
gate::Verdict ReadThroughGate(const std::string& path, std::optional<res::Fault>& why);

// The accepted bytes decoded for the operations (BGR, 8-bit). Empty with 'why' set when
// OpenCV cannot decode them or makes more pixels than the gate allows.
cv::Mat DecodeForOperations(const gate::Verdict& verdict, std::optional<res::Fault>& why);

} // namespace batch
