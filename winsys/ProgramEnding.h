// Whether the program is ending: Dialog::EndApplication was called and the application window
// has not finished yet. Message boxes and file dialogs do not show then.
#pragma once

namespace winsys {

bool ProgramEnding();
void SetProgramEnding(bool ending);

} // namespace winsys
