/*
 * Replaces a file by writing the bytes to a temporary neighbour and renaming that over the target,
 * so the target's name leads to either the old content or the complete new one. Each failing step
 * after creation removes the temporary file and throws with the system's reason.
 */
#include "AtomicFile.h"

#include "FileText.h"
#include "SystemErrors.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Keeps the slash: "/a/b.png" gives "/a/", a bare name gives "". Staying in the target's folder
// matters because rename cannot cross file systems.
std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The system's reason, in the interface's language where it is a common one.
std::string reasonText(int error)
{
    const char* text = res::SystemErrorText(error);
    return text ? text : std::strerror(error);
}

[[noreturn]] void fail(const std::string& what, int error)
{
    throw std::runtime_error(what + "：" + reasonText(error));
}

// A new, exclusive file next to the target; mode 0666 less the umask, as a plain create.
int createTemporary(const std::string& path, std::string& tempPath)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id separates processes and the atomic counter separates threads; a leftover
        // file with the same name makes O_EXCL fail, and the next number is tried.
        tempPath = folderOf(path) + "." + FileNameOf(path) + ".tmp-" + std::to_string(getpid()) +
                   "-" + std::to_string(counter++);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
        // remaining 6.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

void ReplaceFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::string tempPath;
    const int fd = createTemporary(path, tempPath);
    if (fd < 0)
        fail("无法在目标文件夹中创建文件 " + FileNameOf(path), errno);

    if (!writeAll(fd, bytes.data(), bytes.size())) {
        // Saved first, since close and unlink may overwrite errno.
        const int error = errno;
        ::close(fd);
        ::unlink(tempPath.c_str());
        fail("无法写入文件 " + FileNameOf(path), error);
    }
    // close can still report a failed write, so it is checked before the target is touched.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        fail("无法写入文件 " + FileNameOf(path), error);
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        fail("无法替换文件 " + FileNameOf(path), error);
    }
}
