// The step that is no command: its key in recipes and file names, and its name as the
// notebook, the scripts and the faults show it.
#include "recipe/Steps.h"
#include "res/Translate.h"

namespace recipe {

const char* const kResultAsSourceKey = "result_as_source";
const char* const kResultAsSourceText = LV_TR_NOOP("messages", "结果作为原图");

} // namespace recipe
