#include "winsys/ProgramEnding.h"

namespace winsys {
namespace {

bool s_ending = false; // only touched on the window thread

} // namespace

bool ProgramEnding()
{
    return s_ending;
}

void SetProgramEnding(bool ending)
{
    s_ending = ending;
}

} // namespace winsys
