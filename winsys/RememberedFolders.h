// The folders the file dialogs start in, remembered across runs in the user's settings
// (under the organisation and application names set at start-up).
#pragma once

#include <string>

namespace winsys {

enum class FolderRole
{
    Open, // the folder of the last picture opened
    Save, // the folder last saved to
};

// Where the dialog of this role starts: the remembered folder while it still exists, else the
// working folder. In the file system's encoding.
std::string StartFolder(FolderRole role);

// Remembers the folder that holds 'file' (relative names are taken from the working folder).
// Before start-up has named the organisation nothing is kept: the settings would have no file
// of their own.
void RememberFolderOf(FolderRole role, const std::string& file);

} // namespace winsys
