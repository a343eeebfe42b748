// A whole session without a display and without Qt Widgets: open, apply, preview, difference,
// result as source, the histogram's read-back, and a mistaken open that changes nothing.
#include "tests/support/ImageFiles.h"
#include "tests/support/TestSupport.h"

#include "commands/CommandTable.h"
#include "gate/PictureFile.h"
#include "picture/PictureMat.h"
#include "res/resource.h"
#include "session/Session.h"
#include "session/Texts.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

using session::Invocation;
using session::Session;

Invocation Of(int id)
{
    return Invocation::Defaults(*commands::FindById(id));
}

class SessionRun : public testing::Test
{
protected:
    SessionRun() : cwd(dir.Path())
    {
        session.SetListener([this](unsigned changes) { notices.push_back(changes); });
        cv::imwrite(dir.File("photo.png"), testsupport::NaturalImage(40, 60, 3));
        photo = cv::imread(dir.File("photo.png"), cv::IMREAD_COLOR);
    }

    Session::Opened Open(const std::string& path)
    {
        return session.Open([&] { return gate::ReadPicture(path); }, session::Origin::File, path,
                            "图片");
    }

    testsupport::TempDir dir;
    testsupport::ScopedWorkingDir cwd;
    Session session;
    std::vector<unsigned> notices;
    cv::Mat photo;
};

TEST_F(SessionRun, OpensAppliesAndReadsTheResultBack)
{
    EXPECT_FALSE(session.IsLoaded());
    ASSERT_EQ(res::Sentence(session.Apply(Of(ID_SOBEL))->fault), "请先打开图片！");

    const Session::Opened opened = Open(dir.File("photo.png"));
    EXPECT_TRUE(opened.opened);
    EXPECT_FALSE(opened.problem);
    EXPECT_EQ(session.SourceCaption(), "photo.png");
    ASSERT_EQ(notices.size(), 1u) << "one notice for one operation";

    Invocation gamma = Of(ID_GAMMA_TRANSFORM);
    gamma.values[0] = 0.6;
    ASSERT_FALSE(session.Apply(gamma));
    EXPECT_EQ(notices.back(), session::kResultChanged | session::kRightPaneChanged);
    EXPECT_TRUE(session.GetResult().made == gamma) << "the result remembers its row and values";
    EXPECT_EQ(session.RightCaption(), "伽马变换 γ = 0.6") << "the caption carries the values";
    const cv::Mat expected = commands::FindById(ID_GAMMA_TRANSFORM)->run(photo, {0.6});
    EXPECT_EQ(cv::norm(session.GetResult().image.Mat(), expected, cv::NORM_INF), 0);
    EXPECT_EQ(cv::norm(cv::imread("result.png", cv::IMREAD_UNCHANGED), expected, cv::NORM_INF), 0);

    cv::Mat histogram;
    ASSERT_FALSE(session.ResultForHistogram(histogram));
    EXPECT_EQ(histogram.channels(), 3);

    ASSERT_FALSE(session.ToggleDifference());
    EXPECT_EQ(session.Right().view, session::View::Difference);
    ASSERT_FALSE(session.ToggleDifference());
    EXPECT_EQ(session.Right().view, session::View::Result);

    ASSERT_FALSE(session.TakeResultAsSource());
    EXPECT_EQ(session.GetSource().origin, session::Origin::Result);
    EXPECT_EQ(session.SourceCaption(), "结果：伽马变换 γ = 0.6") << "names the step it came from";
}

// A refused file, or one no decoder reads, is not an opened picture: at a fresh start the
// guard still speaks; after a picture, the picture, the result and the captions stay.
TEST_F(SessionRun, AMistakenOpenChangesNothing)
{
    testsupport::WriteBytes(dir.File("broken.png"), {'n', 'o', 't', ' ', 'p', 'n', 'g'});
    testsupport::WriteBytes(dir.File("tiff.jpg"), {'I', 'I', 42, 0, 8, 0, 0, 0});
    for (const char* name : {"broken.png", "tiff.jpg"}) {
        const Session::Opened fresh = Open(dir.File(name));
        EXPECT_FALSE(fresh.opened) << name;
        ASSERT_TRUE(fresh.problem) << name;
        EXPECT_FALSE(session.IsLoaded()) << name;
        EXPECT_EQ(res::Sentence(session.Apply(Of(ID_SOBEL))->fault), "请先打开图片！") << name;
    }
    ASSERT_TRUE(Open(dir.File("photo.png")).opened);
    ASSERT_FALSE(session.Apply(Of(ID_SOBEL)));
    const picture::Picture left = session.GetSource().picture;
    const picture::Picture right = session.RightPicture();
    const std::string leftCaption = session.SourceCaption(), rightCaption = session.RightCaption();
    notices.clear();
    for (const char* name : {"broken.png", "tiff.jpg"}) {
        const Session::Opened again = Open(dir.File(name));
        EXPECT_FALSE(again.opened) << name;
        EXPECT_TRUE(session.GetSource().picture.SharesPixelsWith(left)) << name;
        EXPECT_TRUE(session.RightPicture().SharesPixelsWith(right)) << name;
        EXPECT_EQ(session.SourceCaption(), leftCaption) << name;
        EXPECT_EQ(session.RightCaption(), rightCaption) << name;
        EXPECT_EQ(cv::norm(session.GetSource().image.Mat(), photo, cv::NORM_INF), 0) << name;
    }
    EXPECT_TRUE(notices.empty()) << "nothing changed, nothing to redraw";
}

// OK with the preview's values takes the preview's pixels; a preview that could not be made
// says why in the caption; a failed command puts back what the pane showed before.
TEST_F(SessionRun, PreviewsAreTakenOrUndone)
{
    ASSERT_TRUE(Open(dir.File("photo.png")).opened);
    Invocation erosion = Of(ID_EROSION);
    erosion.values[0] = 2;
    session.BeginPreview();
    const cv::Mat previewed = erosion.Run(photo);
    session.ShowPreview(erosion, previewed);
    EXPECT_EQ(session.RightCaption(), "预览：腐蚀 n = 2");
    const cv::Mat taken = session.PreviewOf(erosion);
    EXPECT_EQ(taken.data, previewed.data);
    Invocation other = erosion;
    other.values[0] = 3;
    EXPECT_TRUE(session.PreviewOf(other).empty());

    session::Failure noMemory = session::Failure::Error({res::FaultCode::NoMemory});
    noMemory.outOfMemory = true;
    session.ShowPreviewFailure(other, noMemory);
    EXPECT_EQ(session.RightCaption(), "预览：腐蚀 n = 3（无法预览：内存不足）");

    ASSERT_FALSE(session.Adopt(erosion, taken));
    EXPECT_EQ(session.GetResult().image.Mat().data, previewed.data) << "the same pixels, not again";
    EXPECT_EQ(session.RightCaption(), "腐蚀 n = 2");
}

// The preview's pixels are the preview's own: the result that takes them outlives the right
// pane's picture, which the result replaces. (Large enough that freed pixels are unmapped.)
TEST_F(SessionRun, ATakenPreviewOutlivesThePaneThatShowedIt)
{
    cv::imwrite(dir.File("large.png"), testsupport::NaturalImage(400, 600, 4));
    const cv::Mat large = cv::imread(dir.File("large.png"), cv::IMREAD_COLOR);
    ASSERT_TRUE(Open(dir.File("large.png")).opened);
    Invocation erosion = Of(ID_EROSION);
    erosion.values[0] = 2;
    const cv::Mat expected = erosion.Run(large);
    session.BeginPreview();
    session.ShowPreview(erosion, erosion.Run(large));
    ASSERT_FALSE(session.Adopt(erosion, session.PreviewOf(erosion)));
    // Read here, not inside OpenCV, so that a sanitizer sees every byte read.
    const auto samePixels = [&expected](const cv::Mat& image) {
        if (image.size() != expected.size() || image.type() != expected.type())
            return false;
        for (int y = 0; y < image.rows; ++y)
            if (!std::equal(image.ptr(y), image.ptr(y) + image.cols, expected.ptr(y)))
                return false;
        return true;
    };
    EXPECT_TRUE(samePixels(session.GetResult().image));
    EXPECT_TRUE(samePixels(picture::MatOf(session.GetResult().picture)));
}

} // namespace

// The threshold Otsu chose names the result and its step: "大津阈值 t = 107".
TEST_F(SessionRun, OtsusThresholdIsInTheCaptionAndTheStep)
{
    ASSERT_TRUE(Open(dir.File("photo.png")).opened);
    const commands::Command& otsu = *commands::FindByKey("otsu");
    ASSERT_FALSE(session.Apply(Invocation::Defaults(otsu)));
    const std::string expected = "大津阈值 t = " + commands::FormatValue(otsu.chosen(photo, {}));
    EXPECT_EQ(session.RightCaption(), expected);
    EXPECT_EQ(session.History().List().back().Text(), expected);
}

// An earlier step edited, Otsu chooses again from its new source, and says so.
TEST_F(SessionRun, OtsusThresholdFollowsAnEditedEarlierStep)
{
    ASSERT_TRUE(Open(dir.File("photo.png")).opened);
    const commands::Command& otsu = *commands::FindByKey("otsu");
    const commands::Command& gamma = *commands::FindById(ID_GAMMA_TRANSFORM);
    ASSERT_FALSE(session.Apply({&gamma, {0.4}}));
    ASSERT_FALSE(session.TakeResultAsSource());
    ASSERT_FALSE(session.Apply(Invocation::Defaults(otsu)));
    ASSERT_FALSE(session.EditStep(1, {2.5}));
    const cv::Mat darker = gamma.run(photo, {2.5});
    cv::Mat source;
    cv::cvtColor(darker, source, cv::COLOR_GRAY2BGR);
    const std::string expected = "大津阈值 t = " + commands::FormatValue(otsu.chosen(source, {}));
    EXPECT_EQ(session.History().List().back().Text(), expected);
    EXPECT_NE(expected, "大津阈值 t = " + commands::FormatValue(otsu.chosen(photo, {})));
}
