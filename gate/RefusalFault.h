// Why the gate refused a file, as a fault the program words where it tells the user.
#pragma once

#include "gate/Gate.h"
#include "res/Fault.h"

namespace gate {

// The refusal with the limit it met ("图片的尺寸为 … 超过了 200 百万像素的上限"); a
// SystemError fault with no errno for an accepted verdict.
res::Fault RefusalFault(const Verdict& verdict);

} // namespace gate
