// What the user is told when the gate refuses a picture file.
#pragma once

#include "gate/Gate.h"

#include <string>

namespace session {

// The reason in a few plain words, naming the limit where one refused the file
// ("文件头已损坏，读不出图片的尺寸", "……超过了 200 百万像素的上限").
std::string RefusalReason(const gate::Verdict& verdict);

} // namespace session
