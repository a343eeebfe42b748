// The session's state and its opening of pictures.
#include "session/Session.h"
#include "res/Translate.h"

#include "codec/WarmMatrices.h"
#include "fileio/PathText.h"
#include "gate/RefusalFault.h"
#include "picture/PictureMat.h"
#include "picture/Transparency.h"
#include "res/Fault.h"
#include "res/Templates.h"
#include "session/HeapPolicy.h"
#include "session/OpenDecoders.h"
#include "session/Overlay.h"
#include "session/Readout.h"
#include "session/Texts.h"

#include <chrono>
#include <utility>

namespace session {
namespace {

using res::FaultCode;

// What the user is told after an open that did not fully succeed; nothing when it did.
Outcome OpenProblem(const std::string& subject, bool shown, bool readable)
{
    if (!readable)
        return Failure::Notice({FaultCode::ShownNotDecoded, {subject}});
    if (!shown)
        return Failure::Notice({FaultCode::DecodedNotShown, {subject}});
    return std::nullopt;
}

std::string WithoutFullStop(std::string text)
{
    const std::string stop = res::Translate("messages", msg::kFullStop);
    if (text.size() >= stop.size() &&
        text.compare(text.size() - stop.size(), stop.size(), stop) == 0)
        text.resize(text.size() - stop.size());
    return text;
}

std::string CommandText(const Invocation& invocation)
{
    return invocation
               ? commands::Describe(*invocation.command, invocation.values) + invocation.chosen
               : "";
}

} // namespace

Session::Session(Runner offThread) : m_offThread(std::move(offThread))
{
    // Results and the operations' large temporaries on pages kept warm between commands.
    cv::Mat::setDefaultAllocator(codec::WarmMatrixAllocator());
}

void Session::Notify(unsigned changes)
{
    if (m_listener && changes != 0)
        m_listener(changes);
}

const picture::Picture& Session::RightPicture() const
{
    switch (m_state.right.view) {
    case View::Difference:
        return m_state.right.difference;
    case View::Overlay:
        return m_state.right.overlay;
    case View::Preview:
        return m_state.right.preview;
    case View::Result:
        break;
    }
    return m_state.result.picture;
}

std::string Session::SourceCaption() const
{
    switch (m_state.source.origin) {
    case Origin::File:
        return fileio::FileNameOf(m_state.source.path) +
               (m_state.source.cutShort ? res::Translate("messages", msg::kCutShortMark) : "");
    case Origin::Clipboard:
        return res::Translate("messages", msg::kClipboardName);
    case Origin::Result:
        return m_state.source.madeBy ? res::Fill(res::Translate("messages", msg::kResultOfName),
                                                 {CommandText(m_state.source.madeBy)})
                                     : res::Translate("messages", msg::kResultName);
    case Origin::None:
        break;
    }
    return {};
}

std::string Session::LeftCaption() const
{
    return SourceCaption() +
           (m_state.source.transparent ? res::Translate("messages", msg::kTransparentMark) : "");
}

std::string Session::RightCaption() const
{
    const RightPane& right = m_state.right;
    if (right.previewProblem)
        return res::Fill(
            res::Translate("messages", msg::kPreviewFailedCaption),
            {CommandText(right.previewOf), WithoutFullStop(res::Sentence(*right.previewProblem))});
    switch (right.view) {
    case View::Preview:
        return res::Translate("messages", msg::kPreviewCaption) + CommandText(right.previewOf);
    case View::Difference:
        return msg::DifferenceCaption(CommandText(m_state.result.made), right.largest);
    case View::Overlay:
        return OverlayCaption(CommandText(m_state.result.made));
    case View::Result:
        break;
    }
    if (m_state.result.made && m_state.result.differenceLargest >= 0)
        return msg::DifferenceCaption(CommandText(m_state.result.made),
                                      m_state.result.differenceLargest);
    if (m_state.result.made)
        return CommandText(m_state.result.made);
    // No command on this picture yet: the previous picture's result, or nothing at all.
    return m_state.result.picture.IsNull() ? std::string()
                                           : res::Translate("messages", msg::kPreviousResult);
}

// The result's values are those of the picture on screen, the result under a difference.
std::string Session::Readout(int x, int y, bool source, bool result) const
{
    const bool difference = m_state.right.view == View::Difference;
    const bool overView = difference || m_state.right.view == View::Overlay;
    const cv::Mat shown =
        result ? picture::MatOf(overView ? m_state.result.picture : RightPicture()) : cv::Mat();
    const cv::Mat& opened = m_state.source.image;
    // A grey file's picture in the left pane is grey, where the opened image is its colour copy.
    const cv::Mat left = picture::MatOf(m_state.source.picture);
    const bool grey = left.channels() == 1 && left.size() == opened.size();
    return ReadoutText(x, y, source ? (grey ? &left : &opened) : nullptr, result ? &shown : nullptr,
                       result && difference ? &opened : nullptr);
}

// Every way of choosing a picture ends here: the same gate, decoding, limits and messages.
// The picture is read once; both decoders see the gate's bytes, never the file itself. The
// opened picture is replaced only by one that opened: a mistaken open loses nothing.
Session::Opened Session::Open(const std::function<gate::Verdict()>& read, Origin origin,
                              const std::string& path, const std::string& subject)
{
    const auto started = std::chrono::steady_clock::now(); // read and decode: the step's time
    const gate::Verdict verdict = read();
    if (!verdict.Accepted())
        return {false, Failure::Notice(res::Fault::Because(FaultCode::CannotOpen, {subject},
                                                           gate::RefusalFault(verdict)))};
    FitHeapTo(verdict.size.Pixels());
    DecodedFile file = DecodeBoth(verdict.bytes, m_offThread,
                                  DecodeConcurrently(DecodeInputOf(verdict), m_decodeBudget));
    if (file.tooLarge)
        return {false, Failure::Notice({FaultCode::PictureTooLarge,
                                        {subject, std::to_string(gate::kMaxPixels / 1000000)}})};
    const bool shown = file.shown == picture::LoadStatus::Ok && !file.picture.IsNull();
    if (!shown && file.image.empty())
        return {false, Failure::Notice({FaultCode::PictureUnreadable, {subject}})};

    m_state.source = {
        std::move(file.image), std::move(file.picture), origin, path, true, verdict.cutShort,
        Invocation()};
    m_state.source.transparent = picture::HasTransparentPixels(m_state.source.picture);
    // The right pane keeps the result, which now belongs to the previous picture.
    m_state.result.made = Invocation();
    m_state.result.differenceLargest = -1;
    m_state.right = RightPane();
    m_seed.reset();
    StepRecord step =
        OpenStep(SourceCaption(), path, int(verdict.size.width), int(verdict.size.height));
    step.seconds = SecondsSince(started);
    RecordStep(std::move(step));
    Notify(kSourceChanged | kRightPaneChanged | kSeedChanged);
    return {true, OpenProblem(subject, shown, !m_state.source.image.empty())};
}

void Session::ShowSeed(cv::Point seed)
{
    m_seed = seed;
    Notify(kSeedChanged);
}

void Session::HideSeed()
{
    if (!m_seed)
        return;
    m_seed.reset();
    Notify(kSeedChanged);
}

Outcome Session::UseReference(const std::string& path)
{
    const cv::Mat& source = m_state.source.image;
    if (source.empty())
        return Failure::Error({FaultCode::NoSourceToCompare});
    ReferencePicture reference;
    Outcome problem = ReadReference(path, source.size(), m_offThread, reference);
    if (!problem)
        SetReference(std::move(reference));
    return problem;
}

void Session::SetReference(ReferencePicture reference)
{
    m_reference = std::move(reference);
    Notify(kReferenceChanged);
}

void Session::SetSourceImage(cv::Mat image)
{
    m_state.source.image = picture::ReadOnlyMat(std::move(image));
    Notify(kSourceChanged);
}

} // namespace session
