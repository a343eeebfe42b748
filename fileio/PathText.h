// The parts of a path as the file system sees them: bytes, '/' between folders.
#pragma once

#include <string>

namespace fileio {

// "a/b.png" → "b.png"; a path without a folder is its own name.
std::string FileNameOf(const std::string& path);
// "a/b.png" → "a/"; empty for a name without a folder.
std::string FolderOf(const std::string& path);

} // namespace fileio
