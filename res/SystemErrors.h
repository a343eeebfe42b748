// The interface's words for the system errors a user meets when writing files.
#pragma once

namespace res {

// The Chinese text for a common errno value (no space left, no permission, ...); null for
// the others, for which the system's own text is used.
const char* SystemErrorText(int error);

} // namespace res
