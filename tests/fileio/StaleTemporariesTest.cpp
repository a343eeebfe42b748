// Start-up clean-up of temporaries that killed writers left: only ours, only dead ones.
#include "fileio/StaleTemporaries.h"
#include "fileio/PathText.h"
#include "fileio/TemporaryNames.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

using fileio::FileNameOf;

// The id of a process that has ended (and been reaped).
pid_t DeadProcess()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

std::string Temporary(const TempDir& dir, const std::string& target, pid_t pid)
{
    return FileNameOf(fileio::TemporaryName(dir.File(target), pid, 0));
}

TEST(TemporaryNames, TheWriterIsReadBackFromTheNamesWeMake)
{
    TempDir dir;
    const std::string longName = std::string(300, 'a') + ".png"; // shortened to fit
    for (const std::string& target :
         {std::string("result.png"), std::string("图 片.jpg"), longName})
        for (const pid_t pid : {pid_t(1), pid_t(4194304), getpid()}) {
            const std::string name = FileNameOf(fileio::TemporaryName(dir.File(target), pid, 7));
            EXPECT_LE(name.size(), 255u);
            EXPECT_EQ(fileio::TemporaryWriter(name), pid) << name;
        }
    for (const char* other :
         {"result.png", ".result.png", ".result.png.12-0", "result.png.12-0~", ".result.png.12~",
          ".result.png.-0~", ".result.png.012-0~", ".result.png.0-0~", "..12-0~",
          ".result.png.99999999999999-0~", ".result.png.12-x~", ".result.png.12-0~~"})
        EXPECT_EQ(fileio::TemporaryWriter(other), 0) << other;
}

TEST(StaleTemporaries, OnlyOurTemporariesOfEndedWritersGo)
{
    TempDir dir;
    const pid_t dead = DeadProcess();
    const std::string deadResult = Temporary(dir, "result.png", dead);
    const std::string deadSaved = Temporary(dir, "照片.jpg", dead);
    const std::string live = Temporary(dir, "result.png", getpid());
    const std::string init = Temporary(dir, "result.png", 1);
    const std::string locked = FileNameOf(fileio::TemporaryName(dir.File("b.png"), dead, 3));
    const std::string linked = FileNameOf(fileio::TemporaryName(dir.File("c.png"), dead, 4));
    const std::string folder = FileNameOf(fileio::TemporaryName(dir.File("d.png"), dead, 5));
    const std::vector<std::string> kept = {"result.png",
                                           "." + std::string("result.png.") + std::to_string(dead) +
                                               "-0",
                                           "result.png." + std::to_string(dead) + "-0~",
                                           live,
                                           init,
                                           locked,
                                           linked,
                                           folder,
                                           "sub"};
    for (const std::string& name :
         {deadResult, deadSaved, live, init, locked, kept[0], kept[1], kept[2]})
        WriteBytes(dir.File(name), {1, 2});
    std::filesystem::create_symlink("result.png", dir.File(linked));
    std::filesystem::create_directory(dir.File(folder));
    std::filesystem::create_directory(dir.File("sub"));
    WriteBytes(dir.File("sub/" + deadResult), {1});
    // A writer in another process-id namespace: its id means nothing here, its lock does.
    const int lockedFd = open(dir.File(locked).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lockedFd, 0);
    ASSERT_EQ(flock(lockedFd, LOCK_EX), 0);
    // The clean-up opens the file anew: a lock on another open description holds it off.
    auto removed = fileio::RemoveStaleTemporaries(dir.Path());
    close(lockedFd);
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> gone = {deadResult, deadSaved};
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(removed, gone);

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(std::filesystem::exists(dir.File("sub/" + deadResult))) << "only the folder itself";
}

} // namespace
