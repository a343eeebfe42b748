// Temporaries that a writer killed before it could rename or remove them (SIGKILL, a power
// cut) would pile up, one name per process.
#pragma once

#include <string>
#include <vector>

namespace fileio {

// Removes from the folder (not below it) the temporaries of our name form whose writer is
// gone: a regular file of this user, its process not running and no writer holding its lock.
// Nothing else is touched. Returns the names removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& folder);

} // namespace fileio
