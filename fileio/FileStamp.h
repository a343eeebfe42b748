// What tells one version of a file from another without reading it: the device and inode it
// lives on, its size, its modification time and its change time. The modification time can be
// put back (cp -p, rsync -t, touch -d); the change time cannot, so a file rewritten in place
// to the same size with its old modification time still differs.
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
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const FileStamp& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedSeconds == other.modifiedSeconds &&
               modifiedNanoseconds == other.modifiedNanoseconds &&
               changedSeconds == other.changedSeconds &&
               changedNanoseconds == other.changedNanoseconds;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of the file the path names, a final link followed; nothing when it cannot be
// read (no such file, no permission).
std::optional<FileStamp> StampOf(const std::string& path);
// The stamp of the name in the open folder, a link not followed.
std::optional<FileStamp> StampAt(int folder, const std::string& name);

} // namespace fileio
