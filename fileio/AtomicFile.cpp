#include "fileio/AtomicFile.h"

#include "fileio/PathText.h"
#include "fileio/TemporaryNames.h"
#include "res/SystemErrors.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace fileio {
namespace {

// The file a final symbolic link points to; the path itself when it is none or dangles.
std::string Target(const std::string& path)
{
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                         &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

// Why no file could be made in the folder. A folder that exists also answers ENOENT when it
// takes no new files (the kernel's process file system) or was removed while in use (a
// deleted working folder).
std::string CreateFailureReason(const std::string& folder, int error)
{
    struct stat status;
    const char* path = folder.empty() ? "." : folder.c_str();
    if (error != ENOENT || ::stat(path, &status) != 0 || !S_ISDIR(status.st_mode))
        return res::SystemErrorReason(error);
    if (status.st_nlink == 0)
        return "文件夹已被删除";
    struct statfs system;
    if (::statfs(path, &system) == 0 && system.f_type == PROC_SUPER_MAGIC)
        return "这个文件夹属于内核的进程文件系统（/proc），不能在其中创建文件";
    return "这个文件夹所在的文件系统不允许在其中创建文件";
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Hands the pieces to writev() as many at a time as it takes, and goes on after a short write
// where it stopped.
bool WriteAll(int fd, std::vector<iovec> pieces)
{
    std::size_t next = 0;
    while (next < pieces.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(pieces.size() - next, IOV_MAX));
        ssize_t n = ::writev(fd, pieces.data() + next, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        const std::size_t before = next;
        const bool wrote = n > 0;
        for (; next < pieces.size() && static_cast<std::size_t>(n) >= pieces[next].iov_len; ++next)
            n -= static_cast<ssize_t>(pieces[next].iov_len);
        if (n > 0) {
            pieces[next].iov_base = static_cast<char*>(pieces[next].iov_base) + n;
            pieces[next].iov_len -= static_cast<std::size_t>(n);
        }
        if (!wrote && next == before) { // nothing taken: not a file that grows
            errno = EIO;
            return false;
        }
    }
    return true;
}

// File systems that cannot sync (some network and virtual ones) are not a failure.
bool Sync(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno == EINTR)
            continue;
        return errno == EINVAL || errno == EROFS;
    }
    return true;
}

bool SyncFolder(const std::string& folder)
{
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = Sync(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// Renaming over a file frees the old file's blocks within the rename (68 ms for 112 MB on
// ext4). Exchanging the two names instead is as atomic for readers of the target; the old
// file, now under the temporary name, is held open (O_PATH needs no permission), unlinked at
// once, which leaves no name behind, and closed on a thread of its own: the last close frees
// the blocks. Only a regular file is exchanged; where the file system cannot exchange, or
// nothing is there yet, a plain rename. Returns 0 or the errno of the rename.
int ReplaceByExchange(const std::string& temporary, const std::string& target)
{
    struct stat previous;
    if (::lstat(target.c_str(), &previous) == 0 && S_ISREG(previous.st_mode) &&
        ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) ==
            0) {
        const int old = ::open(temporary.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat swapped;
        if (old >= 0 && ::fstat(old, &swapped) == 0 && S_ISREG(swapped.st_mode)) {
            ::unlink(temporary.c_str());
            try {
                std::thread([old] { ::close(old); }).detach();
            } catch (...) { // no thread to be had: the blocks are freed here
                ::close(old);
            }
            return 0;
        }
        if (old >= 0)
            ::close(old);
        // Something else took the target's name meanwhile: put it back, and rename plainly.
        ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE);
    }
    return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
}

} // namespace

AtomicFile::AtomicFile(const std::string& path, Durability durability)
    : m_path(path), m_target(Target(path)), m_durability(durability)
{
}

AtomicFile::~AtomicFile()
{
    Discard();
}

bool AtomicFile::Fail(const std::string& what, int error)
{
    return Fail(what, res::SystemErrorReason(error));
}

bool AtomicFile::Fail(const std::string& what, const std::string& reason)
{
    Discard();
    m_reason = reason;
    m_error = what + " " + FileNameOf(m_path) + "：" + m_reason;
    return false;
}

void AtomicFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

bool AtomicFile::Open()
{
    static std::atomic<unsigned> serial{0};
    if (!m_error.empty())
        return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TemporaryName(m_target, ::getpid(), serial++);
        m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temporary = name;
            break;
        }
        if (errno != EEXIST)
            return Fail("无法在目标文件夹中创建文件",
                        CreateFailureReason(FolderOf(m_target), errno));
    }
    if (m_fd < 0)
        return Fail("无法在目标文件夹中创建文件", EEXIST);
    // Held until the file is closed: start-up clean-up leaves a temporary alone while it is.
    ::flock(m_fd, LOCK_EX | LOCK_NB);
    // The replacement keeps what the owner allowed on the file it replaces.
    struct stat previous;
    if (::stat(m_target.c_str(), &previous) == 0 && S_ISREG(previous.st_mode) &&
        ::fchmod(m_fd, previous.st_mode & 07777) != 0)
        return Fail("无法设置文件的权限", errno);
    return true;
}

bool AtomicFile::Write(const void* data, std::size_t size)
{
    if (m_fd < 0)
        return false;
    if (!WriteAll(m_fd, static_cast<const unsigned char*>(data), size))
        return Fail("无法写入文件", errno);
    return true;
}

bool AtomicFile::Write(const std::vector<iovec>& pieces)
{
    if (m_fd < 0)
        return false;
    if (!WriteAll(m_fd, pieces))
        return Fail("无法写入文件", errno);
    return true;
}

bool AtomicFile::Commit()
{
    if (m_fd < 0)
        return false;
    if (m_durability == Durability::Synced && !Sync(m_fd))
        return Fail("无法写入文件", errno);
    struct stat written;
    const bool known = ::fstat(m_fd, &written) == 0;
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return Fail("无法写入文件", errno);
    // Saves keep the plain rename: their old file's blocks are freed before Commit() returns,
    // as they always were.
    const int renamed = m_durability == Durability::Cached
                            ? ReplaceByExchange(m_temporary, m_target)
                            : (::rename(m_temporary.c_str(), m_target.c_str()) == 0 ? 0 : errno);
    if (renamed != 0)
        return Fail("无法替换文件", renamed);
    m_temporary.clear();
    // Taken after the rename, as later looks will see it; only if the name still holds ours.
    m_committed = StampOf(m_target);
    if (!known || !m_committed || m_committed->device != std::uint64_t(written.st_dev) ||
        m_committed->inode != std::uint64_t(written.st_ino))
        m_committed.reset();
    // The new name is in the folder; without this a crash could still lose it.
    if (m_durability == Durability::Synced && !SyncFolder(FolderOf(m_target))) {
        m_reason = "文件已写入，但无法确认它已存入磁盘（" + res::SystemErrorReason(errno) + "）";
        m_error = FileNameOf(m_path) + "：" + m_reason;
        return false;
    }
    return true;
}

} // namespace fileio

std::optional<fileio::FileStamp> ReplaceFileAtomically(const std::string& path,
                                                       const std::vector<unsigned char>& bytes,
                                                       fileio::Durability durability)
{
    return ReplaceFileFromPieces(
        path, {iovec{const_cast<unsigned char*>(bytes.data()), bytes.size()}}, durability);
}

std::optional<fileio::FileStamp> ReplaceFileFromPieces(const std::string& path,
                                                       const std::vector<iovec>& pieces,
                                                       fileio::Durability durability)
{
    fileio::AtomicFile file(path, durability);
    if (!file.Open() || !file.Write(pieces) || !file.Commit())
        throw std::runtime_error(file.Error());
    return file.Committed();
}
