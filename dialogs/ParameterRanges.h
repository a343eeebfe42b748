// The values each command's parameter may take. The dialogs refuse others before anything runs.
#pragma once

#include "winsys/ValueRange.h"

namespace dialogs {

// The range of the parameter in the given edit when the command opened the dialog; null when
// every number of the member's type is valid (k, b and c: any finite number).
const winsys::ValueRange* ParameterRange(int command, int editId);

} // namespace dialogs
