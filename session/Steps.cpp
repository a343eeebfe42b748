// The steps' records, their budget, and a step computed again from the one before it.
#include "session/Steps.h"

#include "imaging/Difference.h"
#include "picture/PictureMat.h"
#include "session/Session.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace session {
namespace {

constexpr const char* kResultAsSourceText = "结果作为原图";

void CountBuffer(const cv::Mat& image, std::map<const uchar*, std::size_t>& buffers)
{
    if (!image.empty())
        buffers[image.datastart] = std::size_t(image.dataend - image.datastart);
}

} // namespace

StepRecord OpenStep(std::string name, std::string path, int width, int height)
{
    StepRecord record;
    record.kind = StepKind::Open;
    record.name = std::move(name);
    record.path = std::move(path);
    record.width = width;
    record.height = height;
    return record;
}

StepRecord CommandStep(const Invocation& invocation, double seconds)
{
    StepRecord record;
    record.invocation = invocation;
    record.seconds = seconds;
    return record;
}

StepRecord ResultAsSourceStep(bool fromDifference)
{
    StepRecord record;
    record.kind = StepKind::ResultAsSource;
    record.fromDifference = fromDifference;
    return record;
}

double SecondsSince(std::chrono::steady_clock::time_point started)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

std::string StepRecord::Text() const
{
    switch (kind) {
    case StepKind::Open:
        return "打开 " + name + "（" + std::to_string(width) + " × " + std::to_string(height) +
               "）";
    case StepKind::ResultAsSource:
        return kResultAsSourceText;
    case StepKind::Command:
        break;
    }
    return commands::Describe(*invocation.command, invocation.values);
}

void Steps::Record(StepRecord record)
{
    m_records.resize(m_current == kNone ? 0 : m_current + 1);
    if (record.kind == StepKind::Open)
        m_openedBytes = std::size_t(record.width) * std::size_t(record.height) * 3;
    m_records.push_back(std::move(record));
    m_current = m_records.size() - 1;
    Trim();
}

void Steps::KeepCurrent(const State& state)
{
    if (m_current == kNone)
        return;
    m_records[m_current].state = std::make_shared<const State>(state);
    Trim();
}

State Steps::StateAt(std::size_t index) const
{
    std::size_t kept = index;
    while (!m_records[kept].state) {
        if (kept == 0)
            throw std::logic_error("no kept state before a step");
        --kept;
    }
    State state = *m_records[kept].state;
    for (std::size_t k = kept + 1; k <= index; ++k)
        Replay(m_records[k], state);
    return state;
}

std::size_t Steps::Budget() const
{
    return m_budgetOverride ? *m_budgetOverride : std::max(kBudgetFloor, 3 * m_openedBytes);
}

// Steps share their buffers (a command's source is the step before's): each counts once.
std::size_t Steps::KeptBytes() const
{
    std::map<const uchar*, std::size_t> buffers;
    for (const StepRecord& record : m_records)
        if (record.state) {
            CountBuffer(record.state->source.image, buffers);
            CountBuffer(record.state->result.image, buffers);
        }
    std::size_t total = 0;
    for (const auto& buffer : buffers)
        total += buffer.second;
    return total;
}

// The oldest pictures go first: the steps near the current one are the ones visited next.
// Opens and the current step keep theirs.
void Steps::Trim()
{
    for (std::size_t i = 0; i < m_records.size() && KeptBytes() > Budget(); ++i)
        if (i != m_current && m_records[i].Recomputable())
            m_records[i].state.reset();
}

void Replay(const StepRecord& step, State& state)
{
    switch (step.kind) {
    case StepKind::Open:
        throw std::logic_error("an open cannot be computed again");
    case StepKind::Command: {
        state.result.image = step.invocation.Run(state.source.image);
        state.result.picture =
            picture::Picture::FromPixels(picture::SharedViewOf(state.result.image));
        state.result.made = step.invocation;
        state.result.stamp.reset();
        state.result.differenceLargest = -1;
        state.right = RightPane();
        return;
    }
    case StepKind::ResultAsSource:
        break;
    }
    picture::Picture shown = state.result.picture;
    if (step.fromDifference) {
        const imaging::Difference difference =
            imaging::StretchedDifference(picture::MatOf(shown), state.source.image);
        shown = picture::Picture::FromPixels(picture::SharedViewOf(difference.image));
        state.result.differenceLargest = difference.largest;
    }
    state.source = {picture::ColourImageOf(shown), shown, Origin::Result, std::string(), true,
                    state.result.made};
    state.result.picture = shown;
    state.right = RightPane();
}

} // namespace session
