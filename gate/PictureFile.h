// Reading a picture file through the gate: one bounded read, then the verdict.
#pragma once

#include "gate/Gate.h"

#include <string>

namespace gate {

// Reads the file at 'path' (the file system's bytes, used as they are) whole, if it is an
// ordinary file of at most kMaxFileBytes whose first bytes are JPEG, PNG or BMP, and inspects
// it; anything else is refused after those first bytes. A read that fails gives
// Refusal::Unreadable with the errno.
Verdict ReadPicture(const std::string& path);

} // namespace gate
