// The names of the files a writer fills before renaming them over their targets:
// ".<name>.<pid>-<n>~" beside the target, <pid> the writing process.
#pragma once

#include <string>

#include <sys/types.h>

namespace fileio {

// The temporary for the target written by process 'pid', the name shortened as far as the
// folder's limit asks.
std::string TemporaryName(const std::string& target, pid_t pid, unsigned serial);

// The writing process of a bare file name of that form; 0 for any other name.
pid_t TemporaryWriter(const std::string& name);

} // namespace fileio
