// A write past the file-size limit (`ulimit -f`) ends the process with SIGXFSZ by default,
// which would take the program down in the middle of a result and leave its temporary.
#pragma once

namespace fileio {

// From now on such a write fails with EFBIG instead, and the writer reports it.
void FailWritesPastSizeLimit();

} // namespace fileio
