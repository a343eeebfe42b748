// The session's steps without a display: undo and redo give back each step's state with
// "result.png" agreeing, a new command after going back drops the steps ahead, pictures let go
// past the budget come back with the same pixels, and an edited step runs the later ones again.
#include "tests/session/Invocations.h"
#include "tests/support/TestSupport.h"

#include "commands/CommandTable.h"
#include "gate/PictureFile.h"
#include "picture/PictureMat.h"
#include "res/resource.h"
#include "session/Session.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

namespace {

using session::Invocation;
using session::Session;
using session::StepKind;

using sessiontest::Of;

bool Same(const cv::Mat& a, const cv::Mat& b)
{
    return a.size() == b.size() && a.type() == b.type() &&
           (a.empty() || cv::norm(a, b, cv::NORM_INF) == 0);
}

cv::Mat ResultFile()
{
    return cv::imread("result.png", cv::IMREAD_UNCHANGED);
}

// What the session shows of one state, to compare a step visited again with the first time.
struct Seen
{
    cv::Mat source, result, right;
    std::string left, rightCaption;
};

class Steps : public testing::Test
{
protected:
    Steps() : cwd(dir.Path())
    {
        cv::imwrite(dir.File("photo.png"), testsupport::NaturalImage(48, 64, 5));
    }

    void Open()
    {
        const std::string path = dir.File("photo.png");
        ASSERT_TRUE(
            session
                .Open([&] { return gate::ReadPicture(path); }, session::Origin::File, path, "图片")
                .opened);
    }

    Seen Look() const
    {
        return {session.GetSource().image.Mat().clone(), session.GetResult().image.Mat().clone(),
                picture::MatOf(session.RightPicture()).clone(), session.SourceCaption(),
                session.RightCaption()};
    }

    void ExpectShows(const Seen& seen, const std::string& what) const
    {
        const Seen now = Look();
        EXPECT_TRUE(Same(now.source, seen.source)) << what;
        EXPECT_TRUE(Same(now.result, seen.result)) << what;
        EXPECT_TRUE(Same(now.right, seen.right)) << what;
        EXPECT_EQ(now.left, seen.left) << what;
        EXPECT_EQ(now.rightCaption, seen.rightCaption) << what;
        if (!seen.result.empty()) {
            EXPECT_TRUE(Same(ResultFile(), seen.result)) << what << ": result.png agrees";
        }
    }

    // Open, gamma, Sobel, result as source, threshold: what each step showed.
    std::vector<Seen> Chain()
    {
        std::vector<Seen> seen;
        Open();
        seen.push_back(Look());
        EXPECT_FALSE(session.Apply(Of(ID_GAMMA_TRANSFORM, {0.6})));
        seen.push_back(Look());
        EXPECT_FALSE(session.Apply(Of(ID_SOBEL)));
        seen.push_back(Look());
        EXPECT_FALSE(session.TakeResultAsSource());
        seen.push_back(Look());
        EXPECT_FALSE(session.Apply(Of(ID_FIXED_THRESHOLD, {100})));
        seen.push_back(Look());
        return seen;
    }

    testsupport::TempDir dir;
    testsupport::ScopedWorkingDir cwd;
    Session session;
};

TEST_F(Steps, UndoAndRedoGiveBackEachStepsState)
{
    const std::vector<Seen> seen = Chain();
    const auto& list = session.History().List();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].kind, StepKind::Open);
    EXPECT_EQ(list[0].Text(), "打开 photo.png（64 × 48）");
    EXPECT_EQ(list[1].Text(), "伽马变换 γ = 0.6");
    EXPECT_EQ(list[3].Text(), "结果作为原图");
    EXPECT_GE(list[1].seconds, 0) << "a command's time is measured";
    EXPECT_EQ(seen[3].left, "结果：Sobel算子 3×3") << "the step it came from";

    for (int i = 3; i >= 0; --i) {
        ASSERT_FALSE(session.Undo()) << i;
        EXPECT_EQ(session.History().Current(), std::size_t(i));
        ExpectShows(seen[i], "undo to step " + std::to_string(i + 1));
    }
    EXPECT_TRUE(session.Undo()) << "nothing before the first open";
    EXPECT_TRUE(Same(ResultFile(), seen[1].result)) << "a state with no result leaves the file";
    for (int i = 1; i <= 4; ++i) {
        ASSERT_FALSE(session.Redo()) << i;
        ExpectShows(seen[i], "redo to step " + std::to_string(i + 1));
    }
    EXPECT_TRUE(session.Redo()) << "nothing after the last";
}

TEST_F(Steps, ANewCommandAfterGoingBackDropsTheStepsAhead)
{
    Chain();
    ASSERT_FALSE(session.Undo());
    ASSERT_FALSE(session.Undo());
    ASSERT_FALSE(session.Undo());
    ASSERT_FALSE(session.Apply(Of(ID_MEDIAN_FILTER)));
    const auto& list = session.History().List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].invocation, Of(ID_MEDIAN_FILTER));
    EXPECT_FALSE(session.History().CanRedo());
}

// A view is no step, but the step left keeps it: coming back shows the difference again.
TEST_F(Steps, TheDifferenceViewStaysWithItsStep)
{
    Chain();
    ASSERT_FALSE(session.Undo());
    ASSERT_FALSE(session.Undo());
    ASSERT_FALSE(session.ToggleDifference());
    const Seen difference = Look();
    EXPECT_EQ(session.History().List().size(), 5u) << "the difference is not a step";
    ASSERT_FALSE(session.Redo());
    ASSERT_FALSE(session.Undo());
    EXPECT_EQ(session.Right().view, session::View::Difference);
    ExpectShows(difference, "back at the difference");
}

// Past the budget a step keeps only its values; visited, it is computed again from the
// nearest kept picture, pixel for pixel.
TEST_F(Steps, PicturesPastTheBudgetAreComputedAgainExactly)
{
    session.History().SetBudget(2 * 48 * 64 * 3); // the open and little more
    const std::vector<Seen> seen = Chain();
    const auto& list = session.History().List();
    std::size_t dropped = 0;
    for (const auto& step : list)
        dropped += step.state ? 0 : 1;
    EXPECT_GE(dropped, 2u);
    EXPECT_TRUE(list[0].state) << "an open keeps its picture";
    for (int i = 3; i >= 1; --i) {
        ASSERT_FALSE(session.Undo());
        ExpectShows(seen[i], "recomputed step " + std::to_string(i + 1));
    }
    for (int i = 2; i <= 4; ++i) {
        ASSERT_FALSE(session.Redo());
        ExpectShows(seen[i], "recomputed step " + std::to_string(i + 1));
    }
}

TEST_F(Steps, TheBudgetIsOneGibibyteOrThreeOpenedPictures)
{
    EXPECT_EQ(session.History().Budget(), std::size_t(1) << 30);
}

// OK in the notebook: the edited step and every later one run again, each recorded; the
// edited step is shown, and "result.png" holds its result.
TEST_F(Steps, AnEditedStepRunsTheLaterOnesAgain)
{
    Chain();
    ASSERT_FALSE(session.EditStep(1, {1.5}));
    const auto& list = session.History().List();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1].Text(), "伽马变换 γ = 1.5");
    EXPECT_EQ(session.History().Current(), 1u) << "the edited step is shown";

    const cv::Mat photo = cv::imread(dir.File("photo.png"), cv::IMREAD_COLOR);
    const auto run = [](int id, const cv::Mat& in, commands::Values v) {
        return commands::FindById(id)->run(in, v);
    };
    EXPECT_TRUE(Same(session.GetResult().image, run(ID_GAMMA_TRANSFORM, photo, {1.5})));
    EXPECT_TRUE(Same(ResultFile(), run(ID_GAMMA_TRANSFORM, photo, {1.5})));
    EXPECT_EQ(session.RightCaption(), "伽马变换 γ = 1.5");

    // The commands work on the opened picture: Sobel's source is the photo.
    const cv::Mat sobel = run(ID_SOBEL, photo, commands::Defaults(*commands::FindById(ID_SOBEL)));
    cv::Mat source = sobel;
    if (sobel.channels() == 1)
        cv::merge(std::vector<cv::Mat>{sobel, sobel, sobel}, source);
    const cv::Mat expected = run(ID_FIXED_THRESHOLD, source, {100});
    ASSERT_FALSE(session.GoToStep(4));
    EXPECT_TRUE(Same(session.GetResult().image, expected));
    EXPECT_TRUE(Same(ResultFile(), expected));

    EXPECT_TRUE(session.EditStep(0, {})) << "an open has no values";
    EXPECT_TRUE(session.EditStep(1, {1.5, 2})) << "two values for one";
    EXPECT_TRUE(session.EditStep(1, {std::numeric_limits<double>::infinity()})) << "out of range";
}

} // namespace

namespace {

// A parameter dialog's OK takes the preview's pixels: those steps come back as any other.
TEST_F(Steps, PreviewedStepsComeBack)
{
    Open();
    const cv::Mat photo = session.GetSource().image;
    std::vector<cv::Mat> results;
    for (const Invocation& invocation :
         {Of(ID_GAMMA_TRANSFORM, {0.6}), Of(ID_FIXED_THRESHOLD, {120})}) {
        session.BeginPreview();
        session.ShowPreview(invocation, invocation.Run(photo));
        ASSERT_FALSE(session.Adopt(invocation, session.PreviewOf(invocation), 0.01));
        results.push_back(session.GetResult().image.Mat().clone());
    }
    ASSERT_FALSE(session.Undo());
    EXPECT_TRUE(Same(session.GetResult().image, results[0]));
    EXPECT_TRUE(Same(picture::MatOf(session.RightPicture()), results[0]));
    EXPECT_TRUE(Same(ResultFile(), results[0]));
    EXPECT_EQ(session.History().Current(), 1u);
}

} // namespace

#include "session/StepsRecipe.h"

namespace {

// The steps since the last open as a recipe; a difference taken as the source has no recipe.
TEST_F(Steps, TheStepsAsARecipe)
{
    Chain();
    recipe::Steps steps;
    ASSERT_FALSE(session::RecipeOf(session, steps));
    EXPECT_EQ(steps.opened.path, dir.File("photo.png"));
    EXPECT_EQ(steps.opened.width, 64);
    ASSERT_EQ(steps.steps.size(), 4u);
    EXPECT_EQ(steps.steps[2].kind, recipe::Step::Kind::ResultAsSource);
    EXPECT_EQ(steps.steps[3].values, (commands::Values{100}));

    ASSERT_FALSE(session.Undo()); // back at the result as source, before the threshold
    ASSERT_FALSE(session::RecipeOf(session, steps));
    EXPECT_EQ(steps.steps.size(), 3u) << "up to the current step";

    ASSERT_FALSE(session.ToggleDifference());
    ASSERT_FALSE(session.TakeResultAsSource());
    const session::Outcome refused = session::RecipeOf(session, steps);
    ASSERT_TRUE(refused);
    EXPECT_NE(res::Sentence(refused->fault).find("差异图"), std::string::npos)
        << res::Sentence(refused->fault);
}

// A script run from another folder must find the picture a relative name at start opened.
TEST_F(Steps, TheRecipeNamesTheOpenedFileByItsWholePath)
{
    const std::string relative = "photo.png"; // the working folder is the fixture's
    ASSERT_TRUE(session
                    .Open([&] { return gate::ReadPicture(relative); }, session::Origin::File,
                          relative, "图片")
                    .opened);
    recipe::Steps steps;
    ASSERT_FALSE(session::RecipeOf(session, steps));
    EXPECT_EQ(steps.opened.path, dir.File("photo.png"));
}

TEST_F(Steps, ARecipeRunsAsStepsAndStopsAtTheFirstFault)
{
    Open();
    const commands::Command& gamma = *commands::FindById(ID_GAMMA_TRANSFORM);
    const commands::Command& sobel = *commands::FindById(ID_SOBEL);
    ASSERT_FALSE(
        session::RunSteps(session, {recipe::CommandStep(gamma, {0.6}), recipe::ResultAsSourceStep(),
                                    recipe::CommandStep(sobel, commands::Defaults(sobel))}));
    EXPECT_EQ(session.History().List().size(), 4u);
    EXPECT_EQ(session.SourceCaption(), "结果：伽马变换 γ = 0.6");
    const session::Outcome fault =
        session::RunSteps(session, {recipe::CommandStep(*commands::FindById(ID_EROSION), {-1})});
    ASSERT_TRUE(fault);
    EXPECT_EQ(session.History().List().size(), 4u) << "a recipe with a fault runs nothing";
}

// The overlay is a view of a binary result: the source tinted where the mask is white.
TEST_F(Steps, TheOverlayIsAViewOfABinaryResult)
{
    Open();
    ASSERT_FALSE(session.Apply(Of(ID_GAMMA_TRANSFORM)));
    EXPECT_TRUE(session.ToggleOverlay()) << "no mask";
    ASSERT_FALSE(session.Apply(Of(ID_FIXED_THRESHOLD, {100})));
    ASSERT_FALSE(session.ToggleOverlay());
    EXPECT_EQ(session.Right().view, session::View::Overlay);
    EXPECT_EQ(session.RightCaption(), "叠加到原图：固定阈值 t = 100");
    const cv::Mat source = session.GetSource().image, mask = session.GetResult().image;
    cv::Mat expected = source.clone();
    for (int y = 0; y < source.rows; ++y)
        for (int x = 0; x < source.cols; ++x)
            if (mask.at<uchar>(y, x)) {
                const cv::Vec3b v = source.at<cv::Vec3b>(y, x);
                expected.at<cv::Vec3b>(y, x) = {uchar((v[0] + 1) / 2), uchar((v[1] + 1) / 2),
                                                uchar((v[2] + 255 + 1) / 2)};
            }
    EXPECT_TRUE(Same(picture::MatOf(session.RightPicture()), expected));
    EXPECT_EQ(session.History().List().size(), 3u) << "a view is no step";
    EXPECT_NE(session.Readout(0, 0, false, true).find("结果 "), std::string::npos)
        << "the readout reads the result under the overlay";
    ASSERT_FALSE(session.ToggleOverlay());
    EXPECT_EQ(session.Right().view, session::View::Result);
}

} // namespace

namespace {

// Opening picture after picture does not hold every one: past the budget the oldest open goes
// with its steps, and undo reaches back to the oldest one still held.
TEST_F(Steps, OldOpensGoWithTheirStepsPastTheBudget)
{
    session.History().SetBudget(4 * 48 * 64 * 3);
    for (int i = 0; i < 6; ++i) {
        Open();
        ASSERT_FALSE(session.Apply(Of(ID_GAMMA_TRANSFORM, {0.3 + 0.1 * i})));
    }
    const auto& list = session.History().List();
    EXPECT_LT(list.size(), 12u) << "the oldest steps went";
    EXPECT_EQ(list.front().kind, StepKind::Open);
    EXPECT_EQ(list.back().Text(), "伽马变换 γ = 0.8");
    EXPECT_LE(session.History().KeptBytes(), session.History().Budget());
    while (session.History().CanUndo())
        ASSERT_FALSE(session.Undo());
    EXPECT_EQ(session.History().Current(), 0u);
    while (session.History().CanRedo())
        ASSERT_FALSE(session.Redo());
    EXPECT_EQ(session.RightCaption(), "伽马变换 γ = 0.8");
}

// Every operation the catalogue marks as making masks, Otsu's included, can be overlaid.
TEST_F(Steps, EveryMaskMakingResultCanBeOverlaid)
{
    Open();
    for (const commands::Command& command : commands::Table()) {
        if (!command.makesMask)
            continue;
        SCOPED_TRACE(command.key);
        ASSERT_FALSE(session.Apply(Of(command.id, commands::Defaults(command))));
        ASSERT_FALSE(session.ToggleOverlay());
        EXPECT_EQ(session.Right().view, session::View::Overlay);
        ASSERT_FALSE(session.ToggleOverlay());
    }
}

} // namespace
