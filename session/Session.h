// The document the main window shows: the opened picture, the last result and what the right
// pane shows of it, the seed, "result.png". No window in it: it tells one listener what
// changed, and the window redraws from it; a batch or a test drives it without a display.
#pragma once

#include "commands/CommandTable.h"
#include "fileio/FileStamp.h"
#include "gate/Gate.h"
#include "picture/Picture.h"
#include "picture/ReadOnlyMat.h"
#include "session/DecodeMemory.h"
#include "session/Failure.h"
#include "session/Invocation.h"
#include "session/Reference.h"
#include "session/Runner.h"
#include "session/Steps.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace session {

// Where the opened picture came from.
enum class Origin
{
    None,
    File,
    Clipboard,
    Result
};

struct Source
{
    // BGR, what the commands work on; empty when OpenCV cannot decode it. The left pane may
    // share its pixels.
    picture::ReadOnlyMat image;
    picture::Picture picture; // the left pane's
    Origin origin = Origin::None;
    std::string path;    // UTF-8; a file's only
    bool opened = false; // a picture was opened, whatever the decoders made of it
    // The file ends before the picture does (a partial download): it opened, the rest grey.
    bool cutShort = false;
    Invocation madeBy; // a result's: the command it came from
    // Some pixel is not fully opaque: the left pane blends what the commands see unblended.
    bool transparent = false;
};

struct Result
{
    // The last result computed; what "result.png" holds while 'stamp' is set. The result
    // histogram may replace it by what another writer left in the file. The right pane shares
    // its pixels.
    picture::ReadOnlyMat image;
    picture::Picture picture; // the result as the right pane shows it, over image's pixels
    // The command and values it was made with; no command: a result of the previous picture.
    Invocation made;
    // "result.png" as this session left it after its last write.
    std::optional<fileio::FileStamp> stamp;
    // A difference taken as the opened picture stays the result, captioned as the difference
    // it is (its largest value); -1 otherwise.
    int differenceLargest = -1;
};

// What the right pane shows.
enum class View
{
    Result,
    Difference, // |result − source|, stretched
    Overlay,    // a binary result's white pixels tinted red over the source
    Preview     // a parameter dialog's values
};

struct RightPane
{
    View view = View::Result;
    picture::Picture difference;
    int largest = 0; // of the difference, unstretched
    picture::Picture overlay;
    picture::Picture preview;
    picture::ReadOnlyMat previewImage; // the preview's own pixels, which an OK of its values takes
    Invocation previewOf;
    // Why the newest preview could not be made (no memory); the pane keeps what it showed.
    std::optional<res::Fault> previewProblem;
};

// Everything one state of the document holds: a notebook keeps a list of these.
struct State
{
    Source source;
    Result result;
    RightPane right;
};

// What a change notice says changed (or-ed).
enum Change : unsigned
{
    kSourceChanged = 1u << 0,    // the opened picture and the left pane's caption
    kResultChanged = 1u << 1,    // a new result (or one of the previous picture)
    kRightPaneChanged = 1u << 2, // what the right pane shows, its caption
    kSeedChanged = 1u << 3,
    kReferenceChanged = 1u << 4, // the reference picture the figures compare with
};

class Session
{
public:
    using Listener = std::function<void(unsigned changes)>;

    // 'offThread' runs decodes (the window's keeps it painting); it is also handed the work
    // of reading "result.png" back.
    explicit Session(Runner offThread = RunHere);

    // The one listener, told after every change, once per operation.
    void SetListener(Listener listener) { m_listener = std::move(listener); }

    const State& Current() const { return m_state; }
    const Source& GetSource() const { return m_state.source; }
    const Result& GetResult() const { return m_state.result; }
    const RightPane& Right() const { return m_state.right; }
    // True once a picture was opened, whatever the decoders made of it.
    bool IsLoaded() const { return m_state.source.opened; }
    // What the right pane shows: the result, the difference or the preview; null for none.
    const picture::Picture& RightPicture() const;

    // The opened picture's name: the file's name, "剪贴板" or "结果"; empty before the first.
    std::string SourceCaption() const;
    // The left pane's: the source's, and that the commands leave out its transparency.
    std::string LeftCaption() const;
    // The right pane's caption: the command, the preview's, the difference's.
    std::string RightCaption() const;
    // The readout beside the pointer at the pixel, for the panes asked.
    std::string Readout(int x, int y, bool source, bool result) const;

    // Opening: 'read' gives the gate's verdict; 'subject' names the picture in messages
    // ("图片“a.png”"). A refused file, or one no decoder reads, changes nothing.
    struct Opened
    {
        bool opened = false; // the picture replaced the opened one
        Outcome problem;     // a refusal, or what a partial open could not do
    };
    Opened Open(const std::function<gate::Verdict()>& read, Origin origin, const std::string& path,
                const std::string& subject);
    // The decoders' memory limits when they could run at once.
    MemoryBudget& DecodeBudget() { return m_decodeBudget; }

    // Runs the command on the opened picture, writes "result.png" and makes it the result.
    // A failure leaves the file, the result and the right pane as they were (a preview shown
    // goes back to what was there before the dialog).
    Outcome Apply(const Invocation& invocation);
    // The same with the result already computed (a preview's, of the same values).
    // 'seconds': the time the operation took, for its step.
    Outcome Adopt(const Invocation& invocation, cv::Mat computed, double seconds = -1);

    // A parameter dialog opens, previews values, closes.
    void BeginPreview();
    void ShowPreview(const Invocation& invocation, cv::Mat image);
    void ShowPreviewFailure(const Invocation& invocation, const Failure& failure);
    // The preview's image when it is of these values, else empty.
    cv::Mat PreviewOf(const Invocation& invocation) const;
    // What the right pane showed before the dialog, back.
    void UndoPreview();

    // The difference view on, or off again (Ctrl+D).
    Outcome ToggleDifference();
    // The overlay view of a binary result on, or off again (session/SessionOverlay.cpp).
    Outcome ToggleOverlay();
    // What the right pane shows becomes the opened picture.
    Outcome TakeResultAsSource();
    // The result for its histogram: the picture "result.png" holds, as a colour decode
    // gives it (the result's pixels while the file is ours); empty with the reason.
    Outcome ResultForHistogram(cv::Mat& image);

    // The seed of region growing, marked on the left pane until the next command.
    void ShowSeed(cv::Point seed);
    void HideSeed();
    const std::optional<cv::Point>& Seed() const { return m_seed; }

    // The reference picture results are compared with ("与参考图比较…"); it stays across
    // opens, and compares only with pictures of its size.
    const ReferencePicture& Reference() const { return m_reference; }
    // Reads the file as an open does and compares with it from now on; the failure, and the
    // previous reference kept, when it cannot be read or is not of the source's size.
    Outcome UseReference(const std::string& path);
    void SetReference(ReferencePicture reference);

    // The steps taken, undo and redo (session/SessionSteps.cpp). After a move "result.png"
    // holds the state's result, written as after a command; a state without one leaves it.
    const Steps& History() const { return m_steps; }
    Steps& History() { return m_steps; }
    Outcome Undo();
    Outcome Redo();
    Outcome GoToStep(std::size_t index);
    // A command step run again with other values, and the steps after it after that (as far
    // as their input changed), each recorded as a new step; the edited step is shown. Undo
    // brings back the steps as they were, Redo the edit.
    Outcome EditStep(std::size_t index, const commands::Values& values);
    // Steps run after the current one through the one replay (session::Replay), each recorded
    // as if chosen from the menu; the last that ran is shown, and only its result written to
    // "result.png". Stops at the first that fails; 'ran', when given, tells how many ran.
    Outcome RunSteps(const std::vector<StepRecord>& steps, std::size_t* ran = nullptr);

    // For tests and benchmarks: the opened picture's matrix, or the result's (not what the
    // pane shows, as the result histogram's read leaves it), put in place without a command.
    void SetSourceImage(cv::Mat image);
    void SetResultMatrix(cv::Mat image)
    {
        m_state.result.image = picture::ReadOnlyMat(std::move(image));
    }
    void SetLoaded(bool loaded) { m_state.source.opened = loaded; }

private:
    void Notify(unsigned changes);
    Outcome Guard() const;
    void RecordStep(StepRecord record);
    void LeaveCurrent();
    Outcome Replace(State state, std::size_t step);
    void Show(State state, std::size_t step);
    Outcome ShowReplayed(State state, std::size_t step);
    Outcome SwapEdit(bool undo);
    struct Replayed
    {
        std::size_t ran = 0;        // steps recorded
        Outcome failure;            // of the step after them
        std::optional<State> first; // after the first step
        State last;                 // after the last one replayed
    };
    Replayed ReplayAfterCurrent(State state, const std::vector<StepRecord>& steps,
                                bool untilUnchanged);

    Steps m_steps;

    Runner m_offThread;
    Listener m_listener;
    State m_state;
    std::optional<cv::Point> m_seed;
    ReferencePicture m_reference;
    MemoryBudget m_decodeBudget;
    // What the right pane showed when a parameter dialog opened.
    std::optional<RightPane> m_beforePreview;
};

} // namespace session
