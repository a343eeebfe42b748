// Reading a file through the gate: one bounded read, and a reason for every file that is not
// an ordinary one.
#include "gate/PictureFile.h"
#include "tests/support/TestSupport.h"

#include <cerrno>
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

} // namespace
