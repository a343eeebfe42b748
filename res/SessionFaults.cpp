// The session's, the gate's and the pictures' faults in words.
#include "res/FaultTemplates.h"

#include "res/Fault.h"
#include "res/Translate.h"

namespace res {

const char* SessionTemplate(FaultCode code)
{
    switch (code) {
    default:
        return nullptr;
    }
}

} // namespace res
