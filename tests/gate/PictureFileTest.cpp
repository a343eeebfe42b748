// Reading a file through the gate: one bounded read, and a reason for every file that is not
// an ordinary one.
#include "gate/PictureFile.h"
#include "tests/support/TestSupport.h"

#include <cerrno>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

TEST(PictureFile, ReadsAnOrdinaryFileByItsBytes)
{
    TempDir dir;
    const std::string path = dir.File("bild\xff.png"); // not UTF-8: used as it is
    const std::vector<unsigned char> png = [] {
        std::vector<unsigned char> b;
        cv::imencode(".png", RandomImage(3, 4, CV_8UC3, 1), b);
        return b;
    }();
    WriteBytes(path, png);
    const gate::Verdict verdict = gate::ReadPicture(path);
    ASSERT_TRUE(verdict.Accepted());
    EXPECT_EQ(verdict.bytes, png);
    EXPECT_EQ(verdict.size.width, 4u);
}

TEST(PictureFile, RefusesWhatIsNoOrdinaryFile)
{
    TempDir dir;
    const std::string fifo = dir.File("pipe.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = dir.File("huge.bmp");
    {
        const int fd = open(sparse.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, "BM", 2), 2);
        ASSERT_EQ(ftruncate(fd, static_cast<off_t>(gate::kMaxFileBytes) + 1), 0);
        close(fd);
    }
    const struct
    {
        const char* name;
        std::string path;
        gate::Refusal refusal;
        int error;
    } cases[] = {
        {"Missing", dir.File("missing.png"), gate::Refusal::Unreadable, ENOENT},
        {"Folder", dir.Path(), gate::Refusal::NotAFile, 0},
        {"PipeWithoutWriter", fifo, gate::Refusal::NotAFile, 0},
        {"Device", "/dev/zero", gate::Refusal::NotAFile, 0},
        {"AboveTheFileLimit", sparse, gate::Refusal::FileTooLarge, 0},
        {"NameTooLong", dir.File(std::string(300, 'a')), gate::Refusal::Unreadable, ENAMETOOLONG},
    };
    for (const auto& c : cases) {
        const gate::Verdict verdict = gate::ReadPicture(c.path);
        EXPECT_EQ(verdict.refusal, c.refusal) << c.name;
        EXPECT_EQ(verdict.error, c.error) << c.name;
    }
}

// The kernel's files are regular by their mode, yet their sizes say nothing of what a read
// gives: /proc/self/mem reports 0 bytes (it is not empty) and fails to read at 0.
TEST(PictureFile, RefusesTheKernelsFilesAsNoOrdinaryFile)
{
    for (const char* path : {"/proc/self/mem", "/proc/self/status", "/proc/kcore",
                             "/sys/kernel/mm/transparent_hugepage/enabled"}) {
        struct stat status;
        if (::stat(path, &status) != 0)
            continue;
        const gate::Verdict verdict = gate::ReadPicture(path);
        EXPECT_TRUE(verdict.refusal == gate::Refusal::SystemFile ||
                    (verdict.refusal == gate::Refusal::Unreadable && verdict.error == EACCES))
            << path << ": " << static_cast<int>(verdict.refusal);
    }
}

// What this process has read from files so far (the kernel's count).
std::uint64_t BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

// A file that is none of the three formats is refused after its first bytes, not read whole:
// a 1000 MB one would cost a gigabyte and seconds first.
TEST(PictureFile, RecognisesTheFormatBeforeReadingTheRest)
{
    TempDir dir;
    const std::string sparse = dir.File("huge.png");
    {
        const int fd = open(sparse.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, "GIF89a", 6), 6);
        ASSERT_EQ(ftruncate(fd, off_t(1000) << 20), 0);
        close(fd);
    }
    const std::uint64_t before = BytesReadSoFar();
    const gate::Verdict verdict = gate::ReadPicture(sparse);
    const std::uint64_t read = BytesReadSoFar() - before;
    EXPECT_EQ(verdict.refusal, gate::Refusal::Unsupported);
    EXPECT_LT(read, 1u << 20) << "read " << read << " bytes";

    const struct
    {
        const char* name;
        std::vector<unsigned char> bytes;
        gate::Refusal refusal;
    } cases[] = {
        {"Empty", {}, gate::Refusal::Empty},
        {"ShorterThanASignature", {'B'}, gate::Refusal::Unsupported},
        {"BmpSignatureAlone", {'B', 'M'}, gate::Refusal::BadHeader},
        {"Text", std::vector<unsigned char>(100000, 'x'), gate::Refusal::Unsupported},
    };
    for (const auto& c : cases) {
        const std::string path = dir.File(c.name);
        WriteBytes(path, c.bytes);
        EXPECT_EQ(gate::ReadPicture(path).refusal, c.refusal) << c.name;
    }
}

} // namespace
