// The script's functions: one a command, in Python, each doing what imaging/ does.
#pragma once

#include <string>
#include <vector>

namespace recipe {

// The definitions the steps' commands need, in a fixed order, each once.
std::string PythonHelpers(const std::vector<std::string>& commandKeys);

} // namespace recipe
