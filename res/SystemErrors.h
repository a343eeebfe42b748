// The interface's words for the system errors a user meets when reading and writing files.
#pragma once

#include <string>

namespace res {

// The Chinese text for a common errno value (no space left, no permission, ...); null for
// the others.
const char* SystemErrorText(int error);

// Never empty, never the system's English: the common reasons in words, any other as a
// plain sentence with its number.
std::string SystemErrorReason(int error);
// The same for reading a file, where some errors mean something else than when writing.
std::string SystemReadErrorReason(int error);

} // namespace res
