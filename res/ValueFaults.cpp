// The catalogue's values faults in words.
#include "res/FaultTemplates.h"

#include "res/Fault.h"
#include "res/Translate.h"

namespace res {

const char* ValueTemplate(FaultCode code)
{
    switch (code) {
    default:
        return nullptr;
    }
}

} // namespace res
