#include "gate/PictureFile.h"

#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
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

Verdict Refused(Refusal why, int error = 0)
{
    Verdict verdict;
    verdict.refusal = why;
    verdict.error = error;
    return verdict;
}

// Reads up to 'size' bytes; stops early only at the end of the file.
bool ReadAll(int fd, std::vector<std::uint8_t>& bytes, std::size_t size)
{
    bytes.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, bytes.data() + done, size - done);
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
    if (static_cast<std::uint64_t>(status.st_size) > kMaxFileBytes)
        return Refused(Refusal::FileTooLarge);

    std::vector<std::uint8_t> bytes;
    try {
        // No more than the size the file had when it was opened, even if it grows meanwhile.
        if (!ReadAll(file.Get(), bytes, static_cast<std::size_t>(status.st_size)))
            return Refused(Refusal::Unreadable, errno);
    } catch (const std::bad_alloc&) {
        return Refused(Refusal::Unreadable, ENOMEM);
    }
    return Inspect(std::move(bytes));
}

} // namespace gate
