// Pictures: decoding with orientation, copies of pixels, and saving.
#include "picture/Picture.h"
#include "picture/PictureMat.h"

#include "tests/support/HostileFiles.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/PicturePixels.h"
#include "tests/support/TestSupport.h"

#include <QImage>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

using picture::LoadStatus;
using picture::Picture;
using testsupport::HasAlpha;
using testsupport::LoadPicture;
using testsupport::PixelAt;
using testsupport::PixelsOf;
using testsupport::TempDir;

// Passes the row step along with the pixels, so a matrix cut out of a wider one is described
// correctly too. The view has no owner and only borrows the pixels, so the matrix must outlive
// every use of it; FromPixels copies pixels that come without an owner.
picture::PixelView ViewOf(const cv::Mat& image)
{
    return {image.cols, image.rows, image.channels(), image.data, image.step[0]};
}

// The largest difference in any one channel of any pixel. Both matrices must have the same size
// and type, or absdiff throws. For example, BGR (10, 20, 30) against (12, 20, 25) gives 5.
double MaxDifference(const cv::Mat& a, const cv::Mat& b)
{
    cv::Mat difference;
    cv::absdiff(a, b, difference);
    double worst = 0;
    // reshape(1) lays the channels side by side as one, so the maximum covers all of them.
    cv::minMaxLoc(difference.reshape(1), nullptr, &worst);
    return worst;
}

// Four flat quadrants, so any turn or flip moves a colour somewhere else.
cv::Mat Quadrants(int rows, int cols)
{
    cv::Mat image(rows, cols, CV_8UC3);
    // Colours are in BGR order: red at the top left, green at the top right, blue at the bottom
    // left and white at the bottom right.
    image(cv::Rect(0, 0, cols / 2, rows / 2)).setTo(cv::Scalar(0, 0, 255));
    // The right and lower parts take what the halving leaves over, so odd sizes are covered
    // without a gap: 5 columns split into 2 and 3.
    image(cv::Rect(cols / 2, 0, cols - cols / 2, rows / 2)).setTo(cv::Scalar(0, 255, 0));
    image(cv::Rect(0, rows / 2, cols / 2, rows - rows / 2)).setTo(cv::Scalar(255, 0, 0));
    image(cv::Rect(cols / 2, rows / 2, cols - cols / 2, rows - rows / 2))
        .setTo(cv::Scalar(255, 255, 255));
    return image;
}

class Orientation : public testing::TestWithParam<int>
{
};

// Judges the loaded picture twice: against the quadrants turned by the test's own helper, then
// against OpenCV's reading of the same file. The size read without loading the picture must
// already be the turned one.
TEST_P(Orientation, IsAppliedAsTheImageLibraryAppliesIt)
{
    TempDir dir;
    const std::string path = dir.File("turned.jpg");
    const cv::Mat upright = Quadrants(64, 96);
    testsupport::WriteBytes(path, testsupport::JpegWithOrientation(upright, GetParam()));

    // Starts as the opposite of what is expected, so the check passes only if the load really sets
    // it.
    LoadStatus status = LoadStatus::Unreadable;
    const Picture picture = LoadPicture(path, &status);
    ASSERT_EQ(status, LoadStatus::Ok);
    const cv::Mat expected = testsupport::Oriented(upright, GetParam());
    // The sizes must agree before going on: the crops and absdiff below would throw on a mismatch.
    ASSERT_EQ(picture.Width(), expected.cols);
    ASSERT_EQ(picture.Height(), expected.rows);
    const cv::Mat shown = PixelsOf(picture, 3);
    // Away from the edges, where the decoder smooths colour between quadrants.
    const int h = expected.rows / 2, w = expected.cols / 2;
    for (const cv::Rect quadrant :
         {cv::Rect(0, 0, w, h), cv::Rect(w, 0, w, h), cv::Rect(0, h, w, h), cv::Rect(w, h, w, h)}) {
        // Leaves 4 pixels out on each side. With the 96x64 picture unturned, each quadrant is
        // 48x32 and its inner part 40x24. The tolerance of 8 is for the JPEG loss, since the
        // expected colours never went through the encoder.
        const cv::Rect inner(quadrant.x + 4, quadrant.y + 4, quadrant.width - 8,
                             quadrant.height - 8);
        EXPECT_LE(MaxDifference(shown(inner), expected(inner)), 8)
            << "quadrant at " << quadrant.x << "," << quadrant.y;
    }
    // Here the edges count as well: both sides decode the same file, so the loss is common to them
    // and a much tighter bound holds. IMREAD_COLOR makes OpenCV apply the EXIF orientation.
    EXPECT_LE(MaxDifference(shown, cv::imread(path, cv::IMREAD_COLOR)), 2);

    int width = 0, height = 0;
    ASSERT_TRUE(testsupport::ReadSize(path, width, height));
    EXPECT_EQ(width, expected.cols);
    EXPECT_EQ(height, expected.rows);
}

// The end of Range is exclusive, so this runs the orientations 1 to 8; from 5 on, width and height
// change places.
INSTANTIATE_TEST_SUITE_P(Exif, Orientation, testing::Range(1, 9));

// Three ways to fail must look alike to the caller: bytes that are no image, a path that does not
// exist, and a folder.
TEST(PictureLoad, UnreadableFilesGiveANullPicture)
{
    TempDir dir;
    testsupport::WriteBytes(dir.File("junk.png"), {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i'});
    for (const std::string& path : {dir.File("junk.png"), dir.File("missing.png"), dir.Path()}) {
        // Starts as Ok, so a load that fails without setting the status is caught.
        LoadStatus status = LoadStatus::Ok;
        EXPECT_TRUE(LoadPicture(path, &status).IsNull()) << path;
        EXPECT_EQ(status, LoadStatus::Unreadable) << path;
    }
    int w = -1, h = -1;
    EXPECT_FALSE(testsupport::ReadSize(dir.File("missing.png"), w, h));
}

// An RLE bitmap that ends at once leaves every pixel at colour index 0, never at what the
// memory held before; the heap is first filled with garbage of the picture's size.
TEST(PictureLoad, PixelsAnRleBitmapLeavesOutAreTheFirstColour)
{
    const testsupport::Bytes bmp = testsupport::BmpFile({40, 33, 17, 8, 1});
    // Repeated because nothing guarantees that the allocator hands out the same memory again in
    // any single round.
    for (int round = 0; round < 10; ++round) {
        {
            // The inner block frees all eight buffers before the load, so that the decoder's
            // allocation may land on memory still holding 0xab.
            std::vector<std::unique_ptr<unsigned char[]>> garbage;
            for (int i = 0; i < 8; ++i) {
                garbage.emplace_back(new unsigned char[36 * 17 + 64]);
                std::memset(garbage.back().get(), 0xab, 36 * 17 + 64);
            }
        }
        const Picture picture = Picture::LoadFromMemory(bmp.data(), bmp.size());
        ASSERT_FALSE(picture.IsNull());
        // Every pixel must be opaque green, the colour at index 0; a byte of 0xab left in the
        // pixels would show up as something else.
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                ASSERT_EQ(PixelAt(picture, x, y), 0xff00ff00u) << x << ", " << y;
    }
}

// Goes through such names in both directions, once loading and once saving. OpenCV does the other
// half each time, and both formats are lossless, so the pixels must match exactly.
TEST(PictureLoad, ChineseNamesWithBlanks)
{
    TempDir dir;
    const cv::Mat image = testsupport::RandomImage(9, 13, CV_8UC3, 4);
    const std::string in = dir.File("原 图 1.png");
    ASSERT_TRUE(cv::imwrite(in, image));
    const Picture picture = LoadPicture(in);
    ASSERT_FALSE(picture.IsNull());
    EXPECT_TRUE(testsupport::SameImage(PixelsOf(picture, 3), image));

    const std::string out = dir.File("结果 图.bmp");
    res::Fault error;
    ASSERT_TRUE(picture.Save(out, &error)) << res::Sentence(error);
    EXPECT_TRUE(testsupport::SameImage(cv::imread(out, cv::IMREAD_UNCHANGED), image));
}

TEST(PictureLoad, AlphaIsKept)
{
    TempDir dir;
    cv::Mat image(4, 4, CV_8UC4, cv::Scalar(10, 20, 30, 128));
    ASSERT_TRUE(cv::imwrite(dir.File("a.png"), image));
    const Picture picture = LoadPicture(dir.File("a.png"));
    ASSERT_TRUE(HasAlpha(picture));
    // The BGRA value (10, 20, 30, 128) read as ARGB: 0x80 is alpha 128, 0x1e red 30, 0x14 green 20
    // and 0x0a blue 10. The colours are not multiplied by alpha, which would have halved them.
    EXPECT_EQ(PixelAt(picture, 1, 2), 0x801e140au);
}

TEST(PictureFromPixels, CopiesBgrAsArgbAndGreyAsGrey)
{
    cv::Mat colour(3, 5, CV_8UC3, cv::Scalar(10, 20, 30));
    // OpenCV takes row then column, PixelAt takes x then y, so this pixel is looked up as (4, 2)
    // below.
    colour.at<cv::Vec3b>(2, 4) = cv::Vec3b(1, 2, 3);
    const Picture picture = Picture::FromPixels(ViewOf(colour));
    colour.setTo(cv::Scalar(0, 0, 0)); // the picture owns its copy
    EXPECT_EQ(picture.Width(), 5);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_FALSE(HasAlpha(picture));
    EXPECT_EQ(PixelAt(picture, 0, 0), 0xff1e140au);
    EXPECT_EQ(PixelAt(picture, 4, 2), 0xff030201u);

    const cv::Mat grey = testsupport::RandomImage(7, 3, CV_8UC1, 9);
    const Picture greyPicture = Picture::FromPixels(ViewOf(grey));
    EXPECT_TRUE(greyPicture.Image().isGrayscale());
    EXPECT_TRUE(testsupport::SameImage(PixelsOf(greyPicture, 1), grey));

    // A view into a wider matrix: rows are 'step' apart.
    const cv::Mat wide = testsupport::RandomImage(6, 20, CV_8UC3, 5);
    // A row of this part holds 7 * 3 = 21 bytes, but the next row starts at least 20 * 3 = 60
    // bytes later. Copying it as one block would mix in pixels from outside the part.
    const cv::Mat part = wide(cv::Rect(3, 1, 7, 4));
    EXPECT_TRUE(testsupport::SameImage(PixelsOf(Picture::FromPixels(ViewOf(part)), 3), part));

    // An empty view and a two-channel one give a null picture. In the second, the step of 4 bytes
    // is also shorter than the 8 bytes that 4 such pixels need.
    EXPECT_TRUE(Picture::FromPixels({}).IsNull());
    EXPECT_TRUE(Picture::FromPixels({4, 4, 2, grey.data, 4}).IsNull());
}

// With an owner in the view, grey and colour pixels are used in place, while four-channel pixels
// are still copied.
TEST(PictureFromPixels, SharesOwnedGreyAndColourAndCopiesAlpha)
{
    for (const int type : {CV_8UC1, CV_8UC3, CV_8UC4}) {
        auto owned = std::make_shared<cv::Mat>(testsupport::RandomImage(5, 7, type, 6));
        // A deep copy, so the comparison at the end does not read the very memory under test.
        const cv::Mat expected = owned->clone();
        picture::PixelView view = ViewOf(*owned);
        // The owner is what lets FromPixels keep the pixels instead of copying them.
        view.owner = owned;
        const Picture picture = Picture::FromPixels(view);
        // Equal addresses are the proof of sharing; constBits is used because bits() could detach
        // the image and give it a new buffer.
        const bool shared = picture.Image().constBits() == owned->data;
        EXPECT_EQ(shared, type != CV_8UC4) << "channels " << expected.channels();
        owned.reset(); // the picture alone keeps the pixels now
        EXPECT_TRUE(testsupport::SameImage(PixelsOf(picture, expected.channels()), expected))
            << "channels " << expected.channels();
    }
}

// A picture shares a matrix's pixels only when they are handed over read-only: a writable
// matrix does not make a shared view, and the handle gives no writable matrix back.
static_assert(!std::is_invocable_v<decltype(&picture::SharedViewOf), cv::Mat&>);
// Wrapping a matrix has to be spelled out at the call, as in the test below; it never happens by
// an implicit conversion.
static_assert(!std::is_convertible_v<cv::Mat, picture::ReadOnlyMat>);
static_assert(!std::is_convertible_v<picture::ReadOnlyMat&, cv::Mat&>);
// Holds even for a handle that is not const itself.
static_assert(
    std::is_same_v<decltype(std::declval<picture::ReadOnlyMat&>().Mat()), const cv::Mat&>);

TEST(PictureFromPixels, ASharedViewKeepsTheReadOnlyPixels)
{
    const cv::Mat expected = testsupport::RandomImage(6, 9, CV_8UC3, 2);
    // The handle gets a clone, so 'expected' stays independent of the shared pixels.
    picture::ReadOnlyMat frozen(expected.clone());
    const uchar* const pixels = frozen.Mat().data;
    // The view is a temporary that is gone after this statement, so it does not prolong the life
    // of the pixels.
    const Picture picture = Picture::FromPixels(picture::SharedViewOf(frozen));
    frozen = picture::ReadOnlyMat(); // the picture alone keeps them now
    EXPECT_EQ(picture.Image().constBits(), pixels) << "shared, not copied";
    EXPECT_TRUE(testsupport::SameImage(PixelsOf(picture, 3), expected));
}

// What the decoder gives is kept in the smallest form that holds it, pixels unchanged.
struct CompactCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    cv::Mat image; // written as PNG
    // The format the image must have after loading.
    QImage::Format kept;
};

class CompactLoad : public testing::TestWithParam<CompactCase>
{
};

// Writes the image as PNG with OpenCV, then checks both the format and the pixels after loading,
// so a compact form that loses something fails as well.
TEST_P(CompactLoad, KeepsThePixelsInTheSmallestForm)
{
    TempDir dir;
    const cv::Mat& image = GetParam().image;
    ASSERT_TRUE(cv::imwrite(dir.File("in.png"), image));
    const Picture picture = LoadPicture(dir.File("in.png"));
    ASSERT_FALSE(picture.IsNull());
    EXPECT_EQ(picture.Image().format(), GetParam().kept);
    EXPECT_EQ(HasAlpha(picture), image.channels() == 4);
    cv::Mat expected = image;
    // 65535 / 255 = 257, so this scale maps the full 16-bit range onto 0 to 255. The result goes
    // into a new 8-bit buffer and the parameter's image stays as it is. Rounding may differ by 1,
    // which the last check allows for 16-bit input only.
    if (image.depth() == CV_16U)
        image.convertTo(expected, CV_8U, 1 / 257.0);
    const cv::Mat shown = PixelsOf(picture, expected.channels());
    EXPECT_LE(MaxDifference(shown, expected), image.depth() == CV_16U ? 1 : 0);
}

// Odd widths: rows of the compact forms are not a multiple of four bytes.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CompactLoad,
    testing::Values(
        CompactCase{"Grey", testsupport::RandomImage(9, 13, CV_8UC1, 1), QImage::Format_Grayscale8},
        CompactCase{"Colour", testsupport::RandomImage(9, 13, CV_8UC3, 2), QImage::Format_BGR888},
        CompactCase{"Alpha", testsupport::RandomImage(9, 13, CV_8UC4, 3), QImage::Format_RGBA8888},
        CompactCase{"Grey16", testsupport::RandomImage(6, 7, CV_16UC1, 4),
                    QImage::Format_Grayscale8},
        CompactCase{"Colour16", testsupport::RandomImage(6, 7, CV_16UC3, 5),
                    QImage::Format_BGR888}),
    [](const testing::TestParamInfo<CompactCase>& info) { return std::string(info.param.name); });

// The JPEGs are compared with OpenCV's decoding of the same files, not with the source image, so
// the encoder's loss does not count. Grey must match exactly; colour may differ by 2.
TEST(PictureLoad, JpegAndPaletteStayCompact)
{
    TempDir dir;
    const cv::Mat colour = testsupport::NaturalImage(30, 41, 8);
    cv::Mat grey;
    cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
    ASSERT_TRUE(cv::imwrite(dir.File("c.jpg"), colour));
    ASSERT_TRUE(cv::imwrite(dir.File("g.jpg"), grey));
    const Picture c = LoadPicture(dir.File("c.jpg")), g = LoadPicture(dir.File("g.jpg"));
    EXPECT_EQ(c.Image().format(), QImage::Format_BGR888);
    EXPECT_EQ(g.Image().format(), QImage::Format_Grayscale8);
    EXPECT_LE(MaxDifference(PixelsOf(c, 3), cv::imread(dir.File("c.jpg"))), 2);
    EXPECT_LE(MaxDifference(PixelsOf(g, 1), cv::imread(dir.File("g.jpg"), cv::IMREAD_GRAYSCALE)),
              0);

    // A palette with transparent entries has to be expanded to full RGBA to keep its alpha.
    testsupport::WriteBytes(dir.File("p.png"), testsupport::PalettePngWithTransparency(5, 4));
    const Picture palette = LoadPicture(dir.File("p.png"));
    EXPECT_EQ(palette.Image().format(), QImage::Format_RGBA8888);
    EXPECT_TRUE(testsupport::SameImage(PixelsOf(palette, 4),
                                       cv::imread(dir.File("p.png"), cv::IMREAD_UNCHANGED)));
}

struct SaveCase
{
    const char* ext;
    // The OpenCV matrix type of the pixels to save, which fixes the number of channels.
    int type;
};

class SaveExact : public testing::TestWithParam<SaveCase>
{
};

// Reads the file back with OpenCV, so an error made alike in saving and loading cannot cancel out.
// IMREAD_UNCHANGED keeps the stored channel count, so grey saved as three channels would fail.
TEST_P(SaveExact, WritesThePixelsAndKeepsGreyGrey)
{
    TempDir dir;
    const cv::Mat image = testsupport::RandomImage(17, 23, GetParam().type, 3);
    const std::string path = dir.File(std::string("out") + GetParam().ext);
    res::Fault error;
    ASSERT_TRUE(Picture::FromPixels(ViewOf(image)).Save(path, &error)) << res::Sentence(error);
    const cv::Mat back = cv::imread(path, cv::IMREAD_UNCHANGED);
    EXPECT_TRUE(testsupport::SameImage(back, image));
    EXPECT_TRUE(LoadPicture(path).Image().isGrayscale() == (image.channels() == 1));
}

// The last two cases show that the case of the extension does not matter.
INSTANTIATE_TEST_SUITE_P(Lossless, SaveExact,
                         testing::Values(SaveCase{".png", CV_8UC1}, SaveCase{".png", CV_8UC3},
                                         SaveCase{".bmp", CV_8UC1}, SaveCase{".bmp", CV_8UC3},
                                         SaveCase{".PNG", CV_8UC3}, SaveCase{".Bmp", CV_8UC1}));

TEST(PictureSave, JpegKeepsGreyAsOneChannel)
{
    TempDir dir;
    // Still three channels at this point; the conversion below makes the single channel that is
    // saved.
    const cv::Mat grey = testsupport::NaturalImage(40, 30, 2);
    cv::Mat one;
    cv::cvtColor(grey, one, cv::COLOR_BGR2GRAY);
    ASSERT_TRUE(Picture::FromPixels(ViewOf(one)).Save(dir.File("g.jpg")));
    const cv::Mat back = cv::imread(dir.File("g.jpg"), cv::IMREAD_UNCHANGED);
    EXPECT_EQ(back.channels(), 1);
    // JPEG is lossy and the comparison is with the pixels before encoding, hence the wide bound.
    EXPECT_LE(MaxDifference(back, one), 24);
}

struct EncoderCase
{
    const char* path;
    bool has;
};

class Encoder : public testing::TestWithParam<EncoderCase>
{
};

TEST_P(Encoder, IsChosenByTheExtension)
{
    EXPECT_EQ(Picture::HasEncoderFor(GetParam().path), GetParam().has);
}

// Only what follows the last dot of the file name counts, in either case. A dot in a folder's name
// gives no extension, and neither does a name that ends in a dot.
INSTANTIATE_TEST_SUITE_P(Names, Encoder,
                         testing::Values(EncoderCase{"out.jpg", true},
                                         EncoderCase{"out.JPEG", true},
                                         EncoderCase{"/a/b c/out.png", true},
                                         EncoderCase{"out.bmp", true},
                                         EncoderCase{"out.xyz", false}, EncoderCase{"out", false},
                                         EncoderCase{"folder.png/out", false},
                                         EncoderCase{"", false}, EncoderCase{"out.", false}));

// The folder must stay entirely empty: neither an empty target nor a temporary file may remain.
TEST(PictureSave, RefusesAnExtensionWithoutEncoder)
{
    TempDir dir;
    const unsigned char pixel = 7;
    res::Fault error;
    EXPECT_FALSE(Picture::FromPixels({1, 1, 1, &pixel, 1}).Save(dir.File("out.xyz"), &error));
    EXPECT_FALSE(res::Sentence(error).empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// Provides a fresh folder and a valid picture for each test, so that a failing save is due to the
// destination or to what the test puts in the picture's place.
class FailedSave : public testing::Test
{
protected:
    // Fails, says why, and leaves the folder as it was.
    void ExpectFailure(const std::string& path, const std::string& reason)
    {
        // Checks the return value and that the reason occurs somewhere in the sentence. What is
        // left on disk is checked by the tests themselves.
        res::Fault error;
        EXPECT_FALSE(m_picture.Save(path, &error));
        EXPECT_NE(res::Sentence(error).find(reason), std::string::npos) << res::Sentence(error);
    }

    TempDir m_dir;
    cv::Mat m_pixels = testsupport::RandomImage(8, 8, CV_8UC3, 1);
    // Must be declared after m_pixels: members are initialised in the order of declaration, and
    // this one reads those pixels.
    Picture m_picture = Picture::FromPixels(ViewOf(m_pixels));
};

// The file inside shows that the folder was neither replaced nor emptied on the way to the
// failure.
TEST_F(FailedSave, OntoAFolder)
{
    const std::string target = m_dir.File("out.png");
    std::filesystem::create_directory(target);
    testsupport::WriteBytes(target + "/inside", {1, 2, 3});
    ExpectFailure(target, "已有同名的文件夹");
    EXPECT_EQ(testsupport::ReadBytes(target + "/inside"), testsupport::Bytes({1, 2, 3}));
}

// Save must report the missing folder rather than create it.
TEST_F(FailedSave, IntoARemovedFolder)
{
    const std::string folder = m_dir.File("gone");
    std::filesystem::create_directory(folder);
    std::filesystem::remove(folder);
    ExpectFailure(folder + "/out.png", "文件夹不存在");
    EXPECT_FALSE(testsupport::FileExists(folder));
}

// The JPEG encoder refuses more than 65500 pixels a side: the old file must survive that.
TEST_F(FailedSave, OfWhatTheEncoderRefusesKeepsTheOldFile)
{
    const std::string target = m_dir.File("out.jpg");
    // A real JPEG serves as the old file, and it is compared byte for byte afterwards.
    const testsupport::Bytes previous = testsupport::Encode(m_pixels, ".jpg");
    testsupport::WriteBytes(target, previous);
    // 70000 columns exceed the encoder's limit of 65500, while the single row keeps the picture
    // small in memory.
    const cv::Mat tooWide(1, 70000, CV_8UC1, cv::Scalar(5));
    res::Fault error;
    EXPECT_FALSE(Picture::FromPixels(ViewOf(tooWide)).Save(target, &error));
    EXPECT_FALSE(res::Sentence(error).empty());
    EXPECT_EQ(testsupport::ReadBytes(target), previous);
    std::size_t files = 0;
    // The target is the only file there should be, so a count of 2 would mean a leftover from the
    // failed save.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file left behind";
}

// A write the system cuts short (here by the file-size limit; a full disk fails the same way),
// for a file that fits the write buffer and one that does not.
class CutShort : public FailedSave,
                 public testing::WithParamInterface<std::tuple<const char*, int, int>>
{
};

TEST_P(CutShort, KeepsTheOldFileAndSaysWhy)
{
    const auto [ext, side, limit] = GetParam();
    const std::string target = m_dir.File(std::string("out") + ext);
    const testsupport::Bytes previous = {'o', 'l', 'd'};
    testsupport::WriteBytes(target, previous);
    const cv::Mat noise = testsupport::RandomImage(side, side, CV_8UC1, 2);

    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // The default action of SIGXFSZ ends the process. When it is ignored, the write fails with
    // EFBIG instead, and Save can report that.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // without privileges.
    small.rlim_cur = static_cast<rlim_t>(limit);
    setrlimit(RLIMIT_FSIZE, &small);
    res::Fault error;
    const bool saved = Picture::FromPixels(ViewOf(noise)).Save(target, &error);
    // The limit holds for the whole process, so it is restored before any check that might write
    // output. For the same reason no ASSERT stands between lowering and restoring it: that would
    // return early and leave the limit in place for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(res::Sentence(error), "文件大小超出限制");
    EXPECT_EQ(testsupport::ReadBytes(target), previous);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file left behind";
}

// Both files exceed their limits by far. Random pixels hardly compress, so the PNG takes roughly
// 60 * 60 = 3600 bytes against 512; the BMP has 400 * 400 = 160000 bytes of pixels against 4096.
INSTANTIATE_TEST_SUITE_P(Limits, CutShort,
                         testing::Values(std::make_tuple(".png", 60, 512),
                                         std::make_tuple(".bmp", 400, 4096)));

// A null picture has nothing to encode, so Save must fail with a reason and create no file.
TEST_F(FailedSave, OfANullPicture)
{
    res::Fault error;
    EXPECT_FALSE(Picture().Save(m_dir.File("out.png"), &error));
    EXPECT_FALSE(res::Sentence(error).empty());
    EXPECT_FALSE(testsupport::FileExists(m_dir.File("out.png")));
}

// The old content is not an image, so reading back the exact pixels proves that it was replaced as
// a whole.
TEST(PictureSave, ReplacesAnExistingFile)
{
    TempDir dir;
    const std::string target = dir.File("out.png");
    testsupport::WriteBytes(target, {'o', 'l', 'd'});
    const cv::Mat image = testsupport::RandomImage(5, 6, CV_8UC3, 8);
    ASSERT_TRUE(Picture::FromPixels(ViewOf(image)).Save(target));
    EXPECT_TRUE(testsupport::SameImage(cv::imread(target, cv::IMREAD_UNCHANGED), image));
}

} // namespace
