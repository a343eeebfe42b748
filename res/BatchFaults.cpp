// The batch's faults in words.
#include "res/FaultTemplates.h"

#include "res/Fault.h"
#include "res/Translate.h"

namespace res {

const char* BatchTemplate(FaultCode code)
{
    switch (code) {
    default:
        return nullptr;
    }
}

} // namespace res
