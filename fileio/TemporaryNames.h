// The names of the files a writer fills before renaming them over their targets:
// ".<name>.<pid>-<n>~" beside the target, <pid> the writing process.
#pragma once

#include <cstddef>
#include <string>

#include <sys/types.h>

namespace fileio {

// The temporary for the target written by process 'pid', the name shortened as far as the
// folder's limit asks.
std::string TemporaryName(const std::string& target, pid_t pid, unsigned serial);
// The same as a bare name, for a target's bare name in a folder of that name limit.
std::string TemporaryFileName(const std::string& name, std::size_t nameLimit, pid_t pid,
                              unsigned serial);

// The writing process of a bare file name of that form (and its serial number); 0 for any
// other name.
pid_t TemporaryWriter(const std::string& name, unsigned long long* serial = nullptr);

// Whether the bare name is exactly one that a writer of the bare target name makes, in a
// folder whose names may be as long as usual.
bool IsTemporaryOf(const std::string& name, const std::string& target);

} // namespace fileio
