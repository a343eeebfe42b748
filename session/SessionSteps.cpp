// The session's moves along its steps: a step recorded, undo, redo, a step visited, and a
// command step edited with the steps after it run again.
#include "session/Session.h"

#include "session/ResultFile.h"
#include "session/StepNumbers.h"
#include "session/Texts.h"

#include <chrono>

#include <utility>

namespace session {
namespace {

using res::FaultCode;

bool SameBuffer(const cv::Mat& a, const cv::Mat& b)
{
    return a.data == b.data && a.size == b.size && a.type() == b.type();
}

} // namespace

void Session::RecordStep(StepRecord record)
{
    record.state = std::make_shared<const State>(m_state);
    m_steps.Record(std::move(record));
}

Outcome Session::Undo()
{
    if (m_steps.CanUndoEdit())
        return SwapEdit(true);
    if (!m_steps.CanUndo())
        return Failure::Notice({FaultCode::NoStepToUndo});
    return GoToStep(m_steps.Current() - 1);
}

Outcome Session::Redo()
{
    if (m_steps.CanRedoEdit())
        return SwapEdit(false);
    if (!m_steps.CanRedo())
        return Failure::Notice({FaultCode::NoStepToRedo});
    return GoToStep(m_steps.Current() + 1);
}

// The view shown now (a difference) stays with the step left, so that coming back shows it.
void Session::LeaveCurrent()
{
    State leaving = m_state;
    if (leaving.right.view == View::Preview || leaving.right.previewProblem)
        leaving.right = m_beforePreview ? *m_beforePreview : RightPane();
    m_steps.KeepCurrent(leaving);
}

Outcome Session::GoToStep(std::size_t index)
{
    if (index >= m_steps.List().size())
        return Failure::Notice({FaultCode::NoSuchStep});
    if (index == m_steps.Current())
        return std::nullopt;
    LeaveCurrent();
    State target;
    if (Outcome failure = Attempt([&] { target = m_steps.StateAt(index); }))
        return failure->Within(FaultCode::CannotShowStep, {StepName(m_steps.List(), index)});
    return Replace(std::move(target), index);
}

// The edited step shown with its other values: the steps after it those it had then. A step
// that cannot be shown (no memory) leaves the edit as it was.
Outcome Session::SwapEdit(bool undo)
{
    LeaveCurrent();
    const std::size_t index = m_steps.Current();
    const auto swap = [&](bool back) { back ? m_steps.UndoEdit() : m_steps.RedoEdit(); };
    swap(undo);
    State target;
    Outcome failure = Attempt([&] { target = m_steps.StateAt(index); });
    if (failure)
        failure->Within(FaultCode::CannotShowStep, {StepName(m_steps.List(), index)});
    else
        failure = Replace(std::move(target), index);
    if (failure)
        swap(!undo);
    return failure;
}

// "result.png" is written as after a command, unless it already holds these very pixels; a
// state without a result leaves it. A failed write changes nothing.
Outcome Session::Replace(State state, std::size_t step)
{
    const cv::Mat& result = state.result.image;
    const bool written = m_state.result.stamp && SameBuffer(result, m_state.result.image) &&
                         fileio::StampOf(msg::kResultFile) == m_state.result.stamp;
    if (written) {
        state.result.stamp = m_state.result.stamp;
    } else if (!result.empty()) {
        std::optional<fileio::FileStamp> stamp;
        if (Outcome failure = Attempt([&] { stamp = WriteResultFile(result); }))
            return failure;
        state.result.stamp = stamp;
    } else {
        state.result.stamp.reset();
    }
    Show(std::move(state), step);
    return std::nullopt;
}

void Session::Show(State state, std::size_t step)
{
    m_state = std::move(state);
    m_steps.SetCurrent(step);
    m_beforePreview.reset();
    m_seed.reset();
    Notify(kSourceChanged | kResultChanged | kRightPaneChanged | kSeedChanged);
}

// Steps already recorded are shown even when "result.png" cannot take the result: the
// failure is told, and the file is no longer the result's.
Outcome Session::ShowReplayed(State state, std::size_t step)
{
    Outcome failure = Replace(state, step);
    if (failure) {
        state.result.stamp.reset();
        Show(std::move(state), step);
    }
    return failure;
}

// Each step through the one replay, recorded with its state and its time; nothing written.
// With 'untilUnchanged' a step whose input is what it was gives what it gave, and so does
// every one after it: they are recorded as they are. A command's input is the source; a
// result taken as the source's, the result and the source; an open's, the result it keeps.
Session::Replayed Session::ReplayAfterCurrent(State state, const std::vector<StepRecord>& steps,
                                              bool untilUnchanged)
{
    Replayed replayed;
    bool sourceChanged = true, resultChanged = true;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        StepRecord record = steps[k];
        record.beforeEdit.reset();
        record.afterEdit.reset();
        const bool unchanged =
            untilUnchanged && k > 0 &&
            (record.kind == StepKind::Open      ? !resultChanged
             : record.kind == StepKind::Command ? !sourceChanged
                                                : !sourceChanged && !resultChanged);
        if (unchanged) {
            for (; k < steps.size(); ++k, ++replayed.ran) {
                StepRecord same = steps[k];
                same.beforeEdit.reset();
                same.afterEdit.reset();
                m_steps.Record(std::move(same));
            }
            break;
        }
        const auto started = std::chrono::steady_clock::now();
        replayed.failure = Attempt([&] { Replay(record, state); }, Refused::PictureOrValues);
        if (replayed.failure && state.source.image.empty())
            replayed.failure->fault = {FaultCode::NothingDecoded};
        if (replayed.failure)
            break;
        if (record.kind != StepKind::Open)
            record.seconds = SecondsSince(started);
        if (record.kind == StepKind::Command) // what it chose from its new source
            record.invocation.chosen = state.result.made.chosen;
        record.state = std::make_shared<const State>(state);
        record.serial = NewStepSerial();
        m_steps.Record(std::move(record));
        ++replayed.ran;
        if (!replayed.first)
            replayed.first = state;
        resultChanged = resultChanged || steps[k].kind != StepKind::Open;
        sourceChanged = steps[k].kind != StepKind::Open;
        if (untilUnchanged && k == 0)
            sourceChanged = false; // the edited command changed its result only
    }
    replayed.last = std::move(state);
    return replayed;
}

Outcome Session::RunSteps(const std::vector<StepRecord>& steps, std::size_t* ran)
{
    if (Outcome refused = Guard())
        return refused;
    LeaveCurrent();
    Replayed replayed = ReplayAfterCurrent(m_state, steps, false);
    if (ran)
        *ran = replayed.ran;
    const Outcome shown =
        replayed.ran > 0 ? ShowReplayed(std::move(replayed.last), m_steps.Current()) : Outcome();
    return replayed.failure ? replayed.failure : shown;
}

// The steps after the edited one are taken as they were and done again on its new result, as
// far as their input changed; the edited step is shown, and only its result written. The steps
// it replaced come back with Undo.
Outcome Session::EditStep(std::size_t index, const commands::Values& values)
{
    const std::vector<StepRecord> list = m_steps.List();
    if (index == 0 || index >= list.size() || list[index].kind != StepKind::Command)
        return Failure::Notice({FaultCode::OnlyCommandStepsEdited});
    std::vector<StepRecord> steps(list.begin() + std::ptrdiff_t(index), list.end());
    steps.front().invocation.values = values;
    if (auto wrong = commands::CheckValues(*steps.front().invocation.command, values))
        return Failure::Notice(std::move(*wrong));
    LeaveCurrent();
    State start;
    if (Outcome failure = Attempt([&] { start = m_steps.StateAt(index - 1); }))
        return failure->Within(FaultCode::CannotShowStep, {StepName(list, index - 1)});
    const std::size_t back = m_steps.Current();
    m_steps.SetCurrent(index - 1);
    Replayed replayed = ReplayAfterCurrent(std::move(start), steps, true);
    if (replayed.ran == 0) {
        m_steps.SetCurrent(back);
        return replayed.failure;
    }
    // An old open let go for the budget while recording moves the steps up.
    const std::size_t last = m_steps.Current();
    Outcome failure;
    if (last + 1 >= replayed.ran) {
        const std::size_t edited = last + 1 - replayed.ran;
        m_steps.MarkEdited(
            edited, std::vector<StepRecord>(list.begin() + std::ptrdiff_t(index), list.end()));
        failure = ShowReplayed(std::move(*replayed.first), edited);
    } else {
        State shown;
        failure = Attempt([&] { shown = m_steps.StateAt(last); });
        if (!failure)
            failure = ShowReplayed(std::move(shown), last);
    }
    if (replayed.failure) {
        const StepRecord& failed = steps[replayed.ran];
        return replayed.failure->Within(
            FaultCode::StepCannotRunAgain,
            {NumberedStepName(StepNumber(list, index + replayed.ran), failed.Text())});
    }
    return failure;
}

} // namespace session
