#include "session/RecipeRun.h"
#include "res/Translate.h"

#include "imaging/Cancel.h"
#include "session/Session.h"
#include "session/StepNumbers.h"
#include "session/Steps.h"
#include "session/Texts.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace session {

RecipeRun::RecipeRun(Session& session, std::vector<recipe::Step> steps)
    : m_session(session), m_steps(std::move(steps)), m_source(session.GetSource().image.Mat()),
      m_sessionThread(std::this_thread::get_id())
{
}

Outcome RecipeRun::Refusal() const
{
    if (!m_session.IsLoaded())
        return Failure::Notice({res::FaultCode::NotLoaded});
    if (std::optional<res::Fault> wrong = recipe::CheckSteps(m_steps))
        return Failure::Notice(std::move(*wrong));
    if (m_source.empty())
        return Failure::Error({res::FaultCode::NothingDecoded});
    return std::nullopt;
}

void RecipeRun::Compute()
{
    m_stepStarted = std::chrono::steady_clock::now();
    try {
        // The operations that can stop early (the bands of a filter) do once the program ends.
        imaging::CancelScope scope(&m_stopNow);
        recipe::Run(m_source, m_steps,
                    [this](std::size_t number, const recipe::Step&, const cv::Mat& result) {
                        OnComputed(number, result);
                    });
        m_done = m_steps.size();
    } catch (const imaging::Cancelled&) {
        // stopped: what was computed is kept
    } catch (...) {
        m_failure = CurrentFailure(Refused::PictureOrValues);
        m_failedAt = m_done;
        while (m_failedAt < m_steps.size() &&
               m_steps[m_failedAt].kind != recipe::Step::Kind::Command)
            ++m_failedAt;
    }
}

void RecipeRun::OnComputed(std::size_t number, const cv::Mat& result)
{
    const auto now = std::chrono::steady_clock::now();
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_computed.push_back(
            {number - 1, result, std::chrono::duration<double>(now - m_stepStarted).count()});
    }
    m_stepStarted = now;
    m_done = number;
    // Computed where it is recorded (no thread to be had): each result is taken in at once.
    if (std::this_thread::get_id() == m_sessionThread)
        RecordFinished();
    if (m_stopAfterStep || m_stopNow)
        throw imaging::Cancelled();
}

void RecipeRun::StopAfterStep()
{
    m_stopAfterStep = true;
}

void RecipeRun::StopNow()
{
    m_stopAfterStep = true;
    m_stopNow = true;
}

// As the user takes it: the view the step took shown first (the result is shown plain after a
// command and after a "result as source").
Outcome RecipeRun::TakeAsSource(recipe::Taken taken)
{
    Outcome shown;
    if (taken == recipe::Taken::Difference)
        shown = m_session.ToggleDifference();
    else if (taken == recipe::Taken::Overlay)
        shown = m_session.ToggleOverlay();
    return shown ? shown : m_session.TakeResultAsSource();
}

bool RecipeRun::RecordSourcesBefore(std::size_t index)
{
    for (; m_recorded < index; ++m_recorded) {
        if (Outcome failure = TakeAsSource(m_steps[m_recorded].taken)) {
            m_recordFailure = Named(m_recorded, std::move(*failure));
            return false;
        }
    }
    return true;
}

void RecipeRun::RecordFinished()
{
    // What is done so far, taken at once: the window goes on between two calls also where the
    // work computes faster than its steps are recorded (a slow disk under result.png).
    std::deque<Computed> done;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        done.swap(m_computed);
    }
    for (Computed& next : done) {
        if (m_recordFailure || !RecordSourcesBefore(next.index))
            break;
        const recipe::Step& step = m_steps[next.index];
        if (Outcome failure = m_session.Adopt({step.command, step.values}, std::move(next.result),
                                              next.seconds)) {
            m_recordFailure = Named(next.index, std::move(*failure));
            break;
        }
        m_recorded = next.index + 1;
    }
    if (!m_recordFailure)
        return;
    // Nothing more is recorded after a failure: the rest need not be computed.
    StopNow();
    const std::lock_guard<std::mutex> hold(m_lock);
    m_computed.clear();
}

std::string RecipeRun::Progress() const
{
    const std::size_t inHand = std::min(m_done.load() + 1, m_steps.size());
    return LV_TR("messages", "正在执行步骤：第 ") + std::to_string(inHand) + " / " +
           std::to_string(m_steps.size()) +
           LV_TR("messages", " 步……\n按 Esc 可以在这一步之后停下。");
}

Outcome RecipeRun::Finish()
{
    RecordFinished();
    if (m_recordFailure)
        return m_recordFailure;
    if (m_failure) {
        if (!RecordSourcesBefore(m_failedAt))
            return m_recordFailure;
        return Named(m_failedAt, *m_failure);
    }
    if (m_done == m_steps.size())
        RecordSourcesBefore(m_steps.size());
    return m_recordFailure;
}

Outcome RecipeRun::Named(std::size_t index, Failure failure) const
{
    const recipe::Step& step = m_steps[index];
    const std::string text = step.kind == recipe::Step::Kind::Command
                                 ? commands::Describe(*step.command, step.values)
                                 : res::Translate("messages", recipe::kResultAsSourceText);
    return failure.Within(res::FaultCode::StepCannotRun, {NumberedStepName(index + 1, text)});
}

} // namespace session
