#include "gate/PictureFile.h"

#include <cerrno>
#include <new>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace gate {
namespace {

class FileHandle
{
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Enough to tell the three formats apart by their signatures.
constexpr std::size_t kSniffBytes = 16;

Verdict Refused(Refusal why, int error = 0)
{
    Verdict verdict;
    verdict.refusal = why;
    verdict.error = error;
    return verdict;
}

// The kernel's own file systems: their "regular" files report sizes that are not what a read
// gives (/proc/self/mem is 0 bytes yet fails to read, /proc/kcore claims terabytes).
bool OnKernelFileSystem(int fd)
{
    struct statfs system;
    if (::fstatfs(fd, &system) != 0)
        return false;
    switch (static_cast<unsigned long>(system.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
        return true;
    default:
        return false;
    }
}

// Appends up to 'count' bytes; stops early only at the end of the file.
bool ReadMore(int fd, std::vector<std::uint8_t>& bytes, std::size_t count)
{
    std::size_t done = bytes.size();
    const std::size_t end = done + count;
    bytes.resize(end);
    while (done < end) {
        const ssize_t n = ::read(fd, bytes.data() + done, end - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return true;
}

// The whole file, but only once its first bytes are a format the gate takes: a large file of
// anything else is refused without being read.
Verdict ReadRecognised(int fd, std::size_t size)
{
    std::vector<std::uint8_t> bytes;
    try {
        if (!ReadMore(fd, bytes, size < kSniffBytes ? size : kSniffBytes))
            return Refused(Refusal::Unreadable, errno);
        if (bytes.empty())
            return Refused(Refusal::Empty);
        if (RecogniseFormat({bytes.data(), bytes.size()}) == Format::Unknown)
            return Refused(Refusal::Unsupported);
        if (bytes.size() < size && !ReadMore(fd, bytes, size - bytes.size()))
            return Refused(Refusal::Unreadable, errno);
    } catch (const std::bad_alloc&) {
        return Refused(Refusal::Unreadable, ENOMEM);
    }
    return Inspect(std::move(bytes));
}

} // namespace

Verdict ReadPicture(const std::string& path)
{
    // Non-blocking, so that a named pipe does not hold the program until a writer comes.
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0)
        return Refused(Refusal::Unreadable, errno);
    struct stat status;
    if (::fstat(file.Get(), &status) != 0)
        return Refused(Refusal::Unreadable, errno);
    if (!S_ISREG(status.st_mode))
        return Refused(Refusal::NotAFile);
    if (OnKernelFileSystem(file.Get()))
        return Refused(Refusal::SystemFile);
    if (static_cast<std::uint64_t>(status.st_size) > kMaxFileBytes)
        return Refused(Refusal::FileTooLarge);
    // No more than the size the file had when it was opened, even if it grows meanwhile.
    return ReadRecognised(file.Get(), static_cast<std::size_t>(status.st_size));
}

} // namespace gate
