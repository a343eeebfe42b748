// The session's results: a command applied, its preview, the difference view, the result
// taken as the opened picture, and the result read back for its histogram.
#include "session/Session.h"

#include "imaging/Difference.h"
#include "picture/PictureMat.h"
#include "session/ResultFile.h"
#include "session/Texts.h"

#include <chrono>
#include <utility>

namespace session {

Outcome Session::Guard() const
{
    if (!m_state.source.opened)
        return Failure::Notice({res::FaultCode::NotLoaded});
    return std::nullopt;
}

// Call, write, keep. "result.png" is replaced only by a complete file, so a failure at any
// step leaves it, the result and the right pane as they were.
Outcome Session::Apply(const Invocation& invocation)
{
    if (Outcome refused = Guard())
        return refused;
    cv::Mat image;
    const auto started = std::chrono::steady_clock::now();
    Outcome failure =
        Attempt([&] { image = invocation.Run(m_state.source.image); }, Refused::PictureOrValues);
    const double seconds = SecondsSince(started);
    if (failure && m_state.source.image.empty())
        failure->fault = {res::FaultCode::NothingDecoded};
    if (failure) {
        UndoPreview();
        return failure;
    }
    return Adopt(invocation, std::move(image), seconds);
}

Outcome Session::Adopt(const Invocation& invocation, cv::Mat computed, double seconds)
{
    std::optional<fileio::FileStamp> stamp;
    if (Outcome failure = Attempt([&] { stamp = WriteResultFile(computed); })) {
        UndoPreview();
        return failure;
    }
    m_state.result.image = picture::ReadOnlyMat(std::move(computed));
    m_state.result.picture =
        picture::Picture::FromPixels(picture::SharedViewOf(m_state.result.image));
    m_state.result.made = invocation;
    m_state.result.made.chosen =
        commands::DescribeChosen(*invocation.command, invocation.values, m_state.source.image);
    m_state.result.stamp = stamp;
    m_state.result.differenceLargest = -1;
    m_state.right = RightPane();
    // What the pane showed before a dialog is not to come back after a later failure, nor to
    // be held in memory.
    m_beforePreview.reset();
    RecordStep(CommandStep(m_state.result.made, seconds));
    Notify(kResultChanged | kRightPaneChanged);
    return std::nullopt;
}

void Session::BeginPreview()
{
    m_beforePreview = m_state.right;
}

void Session::ShowPreview(const Invocation& invocation, cv::Mat image)
{
    if (!m_beforePreview)
        m_beforePreview = m_state.right;
    m_state.right.view = View::Preview;
    picture::ReadOnlyMat pixels(std::move(image));
    m_state.right.preview = picture::Picture::FromPixels(picture::SharedViewOf(pixels));
    m_state.right.previewImage = std::move(pixels);
    m_state.right.previewOf = invocation;
    m_state.right.previewProblem.reset();
    Notify(kRightPaneChanged);
}

void Session::ShowPreviewFailure(const Invocation& invocation, const Failure& failure)
{
    if (!m_beforePreview)
        m_beforePreview = m_state.right;
    m_state.right.previewOf = invocation;
    m_state.right.previewProblem = failure.fault;
    Notify(kRightPaneChanged);
}

cv::Mat Session::PreviewOf(const Invocation& invocation) const
{
    const RightPane& right = m_state.right;
    if (right.view != View::Preview || right.previewOf != invocation)
        return cv::Mat();
    // Not MatOf(right.preview): that view lives only as long as the pane's picture, which
    // the result that takes it replaces.
    return right.previewImage;
}

void Session::UndoPreview()
{
    if (!m_beforePreview)
        return;
    const bool shown = m_state.right.view == View::Preview || m_state.right.previewProblem;
    m_state.right = std::move(*m_beforePreview);
    m_beforePreview.reset();
    if (shown)
        Notify(kRightPaneChanged);
}

Outcome Session::ToggleDifference()
{
    if (Outcome refused = Guard())
        return refused;
    RightPane& right = m_state.right;
    if (right.view == View::Difference) {
        right = RightPane();
        Notify(kRightPaneChanged);
        return std::nullopt;
    }
    // Over an overlay, the difference is the result's.
    const picture::Picture& shown =
        right.view == View::Overlay ? m_state.result.picture : RightPicture();
    if (shown.IsNull())
        return Failure::Notice({res::FaultCode::NoResultShown});
    const cv::Mat result = picture::MatOf(shown);
    if (!m_state.result.made || result.size() != m_state.source.image.size())
        return Failure::Notice({res::FaultCode::PreviousResultNotCompared});
    imaging::Difference difference;
    if (Outcome failure = Attempt(
            [&] { difference = imaging::StretchedDifference(result, m_state.source.image); })) {
        return failure->Within(res::FaultCode::CannotShowDifference);
    }
    right = RightPane();
    right.view = View::Difference;
    right.difference = picture::Picture::FromPixels(
        picture::SharedViewOf(picture::ReadOnlyMat(std::move(difference.image))));
    right.largest = difference.largest;
    Notify(kRightPaneChanged);
    return std::nullopt;
}

// What the user sees on the right becomes what the commands work on, as if opened from a file;
// it stays on the right as the current result. Nothing is written.
Outcome Session::TakeResultAsSource()
{
    const picture::Picture shown = RightPicture();
    if (shown.IsNull())
        return Failure::Notice({res::FaultCode::NoResultShown});
    // Made before the opened picture is let go: without the memory for it nothing changes.
    const auto started = std::chrono::steady_clock::now();
    cv::Mat image;
    const Outcome failure = Attempt([&] { image = picture::ColourImageOf(shown); });
    if (failure || image.empty())
        return Failure::Error({res::FaultCode::CannotTakeResult});
    const bool fromDifference = m_state.right.view == View::Difference;
    const bool fromOverlay = m_state.right.view == View::Overlay;
    m_state.source = {picture::ReadOnlyMat(std::move(image)),
                      shown,
                      Origin::Result,
                      std::string(),
                      true,
                      false,
                      m_state.result.made};
    // A difference shown is the current result from now on, not a view of an older one.
    if (fromDifference)
        m_state.result.differenceLargest = m_state.right.largest;
    m_state.result.picture = shown;
    m_state.right.view = View::Result;
    m_state.right.difference = picture::Picture();
    m_state.right.overlay = picture::Picture();
    StepRecord step = ResultAsSourceStep(fromDifference, fromOverlay);
    step.seconds = SecondsSince(started);
    RecordStep(std::move(step));
    Notify(kSourceChanged);
    return std::nullopt;
}

// The result's picture becomes what another writer left in the file, when it came from there.
Outcome Session::ResultForHistogram(cv::Mat& image)
{
    if (Outcome refused = Guard())
        return refused;
    bool decoded = false;
    Outcome problem;
    if (Outcome failure = Attempt([&] {
            problem = ReadResultFile(m_state.result.image, m_state.result.stamp, m_offThread, image,
                                     decoded);
        })) {
        return failure->Within(res::FaultCode::CannotShowHistogram);
    }
    if (problem)
        return problem;
    m_state.result.image = picture::ReadOnlyMat(image); // shown in the histogram, only read
    if (decoded)
        m_state.result.stamp.reset();
    return std::nullopt;
}

} // namespace session
