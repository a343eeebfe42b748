// The sentences of the faults, a table for each area of the program; res::Sentence asks them
// in turn. Each returns null for a code of another area.
#pragma once

namespace res {

enum class FaultCode;

const char* ValueTemplate(FaultCode code);
const char* SessionTemplate(FaultCode code);
const char* BatchTemplate(FaultCode code);

} // namespace res
