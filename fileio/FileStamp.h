// What tells one version of a file from another without reading it: the device and inode it
// lives on, its size and its modification time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fileio {

struct FileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedSeconds == other.modifiedSeconds &&
               modifiedNanoseconds == other.modifiedNanoseconds;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of the file the path names, a final link followed; nothing when it cannot be
// read (no such file, no permission).
std::optional<FileStamp> StampOf(const std::string& path);

} // namespace fileio
