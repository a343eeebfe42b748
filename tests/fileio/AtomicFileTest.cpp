// Replacing files: through links, with names at the length limit, and every failure told in
// plain Chinese.
#include "fileio/AtomicFile.h"
#include "fileio/FileSizeLimit.h"
#include "fileio/StaleTemporaries.h"
#include "res/SystemErrors.h"
#include "tests/support/TestSupport.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

using Bytes = std::vector<unsigned char>;

std::size_t Entries(const std::string& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

TEST(AtomicFile, ReplacesTheFileALinkNamesAndKeepsTheLink)
{
    TempDir dir;
    WriteBytes(dir.File("real.png"), {1});
    std::filesystem::create_symlink("real.png", dir.File("link.png"));
    ReplaceFileAtomically(dir.File("link.png"), {2, 3}, fileio::Durability::Synced);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.png")));
    EXPECT_EQ(ReadBytes(dir.File("real.png")), (Bytes{2, 3}));
    EXPECT_EQ(Entries(dir.Path()), 2u);
}

constexpr uid_t kNobody = 65534;

// A shared folder like /tmp: writable by all, sticky, owned by 'owner'.
std::string SharedFolder(const TempDir& dir, const std::string& name, uid_t owner)
{
    const std::string folder = dir.File(name);
    std::filesystem::create_directory(folder);
    EXPECT_EQ(chown(folder.c_str(), owner, owner), 0);
    EXPECT_EQ(chmod(folder.c_str(), 01777), 0);
    return folder;
}

void Link(const std::string& target, const std::string& link, uid_t owner)
{
    std::filesystem::create_symlink(target, link);
    EXPECT_EQ(lchown(link.c_str(), owner, owner), 0);
}

// Links on the way to the target are followed as the kernel's fs.protected_symlinks follows
// them: ours, the folder owner's, or any outside a sticky folder writable by all. Another
// user's link in /tmp is refused with its name and owner, and nothing is written anywhere.
TEST(AtomicFile, LinksOfOthersInSharedFoldersAreNotFollowed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a link another owner (here: nobody) takes root";
    TempDir dir;
    const std::string victim = dir.File("notes.txt");
    const std::string victimFolder = dir.File("mine");
    std::filesystem::create_directory(victimFolder);
    const std::string shared = SharedFolder(dir, "tmp", 0);
    const std::string nobodys = SharedFolder(dir, "nobodys", kNobody);
    const std::string plain = dir.File("plain");
    std::filesystem::create_directory(plain);
    Link(victim, shared + "/planted.png", kNobody);
    Link(dir.File("gone.txt"), shared + "/dangling.png", kNobody);
    Link(victimFolder, shared + "/folder", kNobody);
    Link(victim, shared + "/own.png", 0);
    Link(victim, nobodys + "/owners.png", kNobody);
    Link(victim, plain + "/theirs.png", kNobody);
    Link(dir.File("ram.png"), shared + "/own-dangling.png", 0);
    Link(victimFolder, shared + "/own-folder.png", 0);
    const Bytes original = {'n', 'o', 't', 'e', 's'};
    const struct
    {
        const char* name;
        std::string path;
        bool written;          // else refused, nothing changed
        std::string writtenTo; // where the bytes go
        const char* reason;    // part of the refusal
    } cases[] = {
        {"AnotherUsersLink", shared + "/planted.png", false, "", "planted.png”是用户 nobody"},
        {"AnotherUsersDanglingLink", shared + "/dangling.png", false, "", "用户 nobody"},
        {"AnotherUsersLinkToAFolder", shared + "/folder/result.png", false, "",
         "folder”是用户 nobody"},
        {"OurOwnLink", shared + "/own.png", true, victim, ""},
        {"TheFolderOwnersLink", nobodys + "/owners.png", true, victim, ""},
        {"OutsideAStickyFolder", plain + "/theirs.png", true, victim, ""},
        {"OurOwnDanglingLink", shared + "/own-dangling.png", true, dir.File("ram.png"), ""},
        {"OurOwnLinkToAFolder", shared + "/own-folder.png", false, "", "已有同名的文件夹"},
    };
    for (const auto& c : cases) {
        WriteBytes(victim, original);
        std::string said;
        try {
            ReplaceFileAtomically(c.path, {1, 2, 3});
        } catch (const std::runtime_error& e) {
            said = e.what();
        }
        if (c.written) {
            EXPECT_EQ(said, "") << c.name;
            EXPECT_EQ(ReadBytes(c.writtenTo), (Bytes{1, 2, 3})) << c.name;
        } else {
            EXPECT_NE(said.find(c.reason), std::string::npos) << c.name << ": " << said;
            EXPECT_EQ(ReadBytes(victim), original) << c.name;
        }
        if (c.writtenTo != victim) {
            EXPECT_EQ(ReadBytes(victim), original) << c.name;
        }
        EXPECT_FALSE(std::filesystem::exists(dir.File("gone.txt"))) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(victimFolder)) << c.name;
    }
    for (const std::string& link :
         {shared + "/planted.png", shared + "/own.png", shared + "/own-dangling.png"})
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << link << " is kept";
    EXPECT_EQ(Entries(shared), 6u) << "no temporary stays";
}

TEST(AtomicFile, NamesAtTheLimitInAnyScript)
{
    TempDir dir;
    std::string chinese; // 83 characters of three bytes, and "aa.png"
    for (int i = 0; i < 83; ++i)
        chinese += "图";
    for (const std::string& name : {std::string(251, 'a') + ".png", chinese + "aa.png"}) {
        ASSERT_EQ(name.size(), 255u);
        WriteBytes(dir.File(name), {1});
        ReplaceFileAtomically(dir.File(name), {4, 5, 6});
        EXPECT_EQ(ReadBytes(dir.File(name)), (Bytes{4, 5, 6}));
    }
    EXPECT_EQ(Entries(dir.Path()), 2u) << "no temporary file stays";
}

TEST(AtomicFile, FailuresSayWhyInChinese)
{
    TempDir dir;
    // A folder removed while it is still open, reached through the open descriptor.
    std::filesystem::create_directory(dir.File("removed"));
    const int removedFd = open(dir.File("removed").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(removedFd, 0);
    std::filesystem::remove(dir.File("removed"));
    const std::string removed = "/proc/self/fd/" + std::to_string(removedFd);
    const struct
    {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"NameTooLong", dir.File(std::string(256, 'a')), "文件名过长"},
        {"NoSuchFolder", dir.File("missing/out.png"), "文件夹不存在"},
        {"FolderInTheWay", dir.Path(), "已有同名的文件夹"},
        // Folders that exist but take no new file: not "文件夹不存在".
        {"ProcessFileSystem", "/proc/self/out.png",
         "属于内核的进程文件系统（/proc），不能在其中创建文件"},
        {"RemovedFolder", removed + "/out.png", "文件夹已被删除"},
    };
    for (const auto& c : cases) {
        try {
            ReplaceFileAtomically(c.path, {1});
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
    close(removedFd);
    EXPECT_EQ(Entries(dir.Path()), 0u);
}

// What the program does at start-up, in a child whose file-size limit the new content passes:
// without it, the child is killed; with it, the write fails, says why, and the old file stays.
TEST(AtomicFile, PastTheFileSizeLimitTheWriteFailsAndTheProgramGoesOn)
{
    TempDir dir;
    const std::string path = dir.File("result.png");
    WriteBytes(path, Bytes(1000, 7));
    for (const bool prepared : {false, true}) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            const rlimit limit{1 << 20, 1 << 20};
            setrlimit(RLIMIT_FSIZE, &limit);
            if (prepared)
                fileio::FailWritesPastSizeLimit();
            std::string said = "no failure";
            try {
                ReplaceFileAtomically(path, Bytes(3 << 20, 1));
            } catch (const std::runtime_error& e) {
                said = e.what();
            }
            const ssize_t written = write(pipeEnds[1], said.data(), said.size());
            _exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
        }
        close(pipeEnds[1]);
        std::string said;
        char buffer[512];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<std::size_t>(n));
        close(pipeEnds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!prepared) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the limit not hit";
            // What it leaves, the next start-up removes.
            EXPECT_EQ(fileio::RemoveStaleTemporaries(dir.Path(), "result.png").size(), 1u);
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(said, "无法写入文件 result.png：文件大小超出限制");
    }
    EXPECT_EQ(ReadBytes(path), Bytes(1000, 7));
    EXPECT_EQ(Entries(dir.Path()), 1u) << "no temporary left";
}

// More pieces than one writev() takes, empty ones among them, and pieces of every size: the
// file is their concatenation.
TEST(AtomicFile, PiecesAreWrittenInOrder)
{
    TempDir dir;
    Bytes all;
    std::vector<Bytes> parts;
    for (int i = 0; i < 3000; ++i)
        parts.emplace_back(static_cast<std::size_t>(i % 7 == 0 ? 0 : i % 300),
                           static_cast<unsigned char>(i));
    parts.emplace_back(std::size_t(3) << 20, 0x5a); // a large one at the end
    std::vector<iovec> pieces;
    for (Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
        pieces.push_back({part.data(), part.size()});
    }
    ReplaceFileFromPieces(dir.File("out.png"), pieces);
    EXPECT_EQ(ReadBytes(dir.File("out.png")), all);
}

// The stamp of a commit is that of the file under the name, until anything writes it again.
TEST(AtomicFile, CommittedStampNamesTheFileWritten)
{
    TempDir dir;
    const std::string path = dir.File("result.png");
    const auto first = ReplaceFileAtomically(path, {1, 2, 3});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(fileio::StampOf(path), first);
    EXPECT_EQ(first->size, 3);

    const auto second = ReplaceFileAtomically(path, {1, 2, 3});
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(second, first) << "a new file, though of the same bytes";
    EXPECT_EQ(fileio::StampOf(path), second);
    EXPECT_FALSE(fileio::StampOf(dir.File("missing.png")).has_value());
}

// Rewritten in place to the same size, its modification time put back (cp -p, rsync
// --inplace -t): the change time, which no one can set back, tells the new version apart.
TEST(AtomicFile, ASameSizeRewriteWithItsTimeRestoredIsAnotherStamp)
{
    TempDir dir;
    const std::string path = dir.File("result.png");
    const auto committed = ReplaceFileAtomically(path, {1, 2, 3});
    ASSERT_TRUE(committed.has_value());
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    // The file times tick coarsely: wait until a fresh change would carry another time.
    const std::string probe = dir.File("probe");
    WriteBytes(probe, {0});
    for (struct stat p = before; p.st_ctim.tv_sec == before.st_ctim.tv_sec &&
                                 p.st_ctim.tv_nsec == before.st_ctim.tv_nsec;) {
        ASSERT_EQ(chmod(probe.c_str(), 0644), 0);
        ASSERT_EQ(stat(probe.c_str(), &p), 0);
    }
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "\x04\x05\x06", 3), 3);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(futimens(fd, times), 0);
    close(fd);
    const auto now = fileio::StampOf(path);
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(now->size, committed->size);
    EXPECT_EQ(now->modifiedNanoseconds, committed->modifiedNanoseconds);
    EXPECT_NE(now, committed);
}

// The result's replacement exchanges the names and lets the old file go off the command's
// way: a reader of the old file still reads all of it, the name holds the new one, and no
// other name is left, also where the old file may not be read by its owner.
TEST(AtomicFile, ExchangedOldFileStaysWholeForItsReadersAndLeavesNoName)
{
    TempDir dir;
    const std::string path = dir.File("result.png");
    const Bytes old(3 << 20, 7), replacement(1000, 9);
    WriteBytes(path, old);
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const auto stamp = ReplaceFileAtomically(path, replacement);
    ASSERT_TRUE(stamp.has_value());
    EXPECT_EQ(ReadBytes(path), replacement);
    EXPECT_EQ(Entries(dir.Path()), 1u) << "the old file's name is gone at once";
    Bytes seen(old.size() + 1);
    EXPECT_EQ(::pread(reader, seen.data(), seen.size(), 0), static_cast<ssize_t>(old.size()));
    seen.resize(old.size());
    EXPECT_EQ(seen, old);
    ::close(reader);

    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    ReplaceFileAtomically(path, old);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Entries(dir.Path()), 1u);
}

// No errno is reported in the system's English, nor left without a reason.
TEST(SystemErrors, EveryErrorHasAChineseReason)
{
    for (int error = 1; error < 134; ++error)
        for (const std::string& reason :
             {res::SystemErrorReason(error), res::SystemReadErrorReason(error)}) {
            ASSERT_FALSE(reason.empty()) << error;
            for (const char c : reason)
                EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(c)))
                    << error << ": " << reason;
        }
    EXPECT_EQ(res::SystemReadErrorReason(EACCES), "没有读取权限");
    EXPECT_EQ(res::SystemErrorReason(EACCES), "没有写入权限");
}

} // namespace
