// Replacing a file so that readers see either the old or the new content, never a part.
#pragma once

#include <string>
#include <vector>

// Writes the bytes to a new file in the target's folder and renames it over the target.
// On failure the target is untouched, the temporary file is removed, and a
// std::runtime_error says why (in Chinese).
void ReplaceFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes);
