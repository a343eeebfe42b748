// The main dialog: the window over the session (the opened picture, the last result), and the
// commands that work on them.
#pragma once

#include "commands/CommandTable.h"
#include "imaging/ImageProcessor.h"
#include "mainwnd/DialogValues.h"
#include "panes/Pane.h"
#include "panes/PaneLink.h"
#include "res/resource.h"
#include "session/Session.h"
#include "winsys/Dialog.h"
#include "winsys/FileDialog.h"
#include "winsys/Icon.h"
#include "winsys/MessageMap.h"

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

class QDialog;

namespace session {
class StepsKeeper;
struct KeptSteps;
} // namespace session

namespace mainwnd {
class PreviewWorker;
class CompareWindowHost;
class NotebookHost;
class GridHost;
class HelpKey;
class HelpWindow;
struct ShownResult;
} // namespace mainwnd

class CLumivexDlg : public winsys::Dialog
{
public:
    using SourceOrigin = session::Origin;

    explicit CLumivexDlg(winsys::Dialog* parent = nullptr);
    ~CLumivexDlg() override;

    bool OnCommand(int id) override;
    std::optional<bool> CommandChecked(int id) const override;

    // A picture named at start (the command line): opened once the window is shown, as if it
    // had been chosen in the open dialog.
    void OpenAtStart(const std::string& path) { m_startFile = path; }
    // Keeps the steps in the folder after every step (mainwnd/KeptSteps.cpp); once the window
    // is shown, offers to restore the ones the last run kept, unless a picture was named at
    // start.
    void KeepStepsIn(const std::string& folder);

    SourceOrigin Origin() const { return m_session.GetSource().origin; }
    // The opened picture's name for the user: the file's name, "剪贴板" or "结果"; empty
    // before the first open.
    std::string SourceName() const { return m_session.SourceCaption(); }

protected:
    void DoDataExchange(winsys::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnCancel() override;
    // One local picture file dropped on the window opens as the open button would.
    void OnFileDrop(const winsys::FileDrop& drop) override;

    // The window operations the commands reach the window system through; tests replace them.
    virtual void ShowMessage(const std::string& text, const std::string& caption);
    virtual int RunParameterDialog(winsys::Dialog& dlg);
    // Draws a new result into the right pane.
    virtual void ShowResultImage();
    virtual int RunFileDialog(const winsys::FileDialogRequest& request, std::string& path);
    // A preview of a parameter dialog's values, handed to the session for the right pane.
    virtual void ShowPreviewImage(const cv::Mat& image);
    // True while a preview is being computed or on its way to the pane (tests wait for it).
    bool PreviewPending() const;
    // The histogram window of a colour picture; returns once the user closed it.
    virtual void ShowHistogramWindow(const cv::Mat& image);

    // Button handlers
    void OnBnClickedOpen();
    void OnBnClickedSave();
    void OnBnClickedHistSrc();
    void OnBnClickedHistDst();

    // Keyboard commands of the panes' linked view
    void OnViewZoomIn();
    void OnViewZoomOut();
    void OnViewWhole();
    // The whole view stretched or with the pictures' aspect; one picture pixel per device pixel.
    void OnViewKeepAspect();
    void OnViewActualPixels();
    // The right pane between the result and |result − source|, stretched; again: the result.
    void OnViewDifference();
    // The histogram comparison window (Ctrl+H, the panes' context menus)
    void OnViewHistogramCompare();

    // The steps (mainwnd/NotebookCommands.cpp): undo, redo, the notebook window, the steps as
    // a Python script and as a recipe file, a recipe run; the overlay view of a binary result.
    void OnEditUndo();
    void OnEditRedo();
    void OnViewNotebook();
    void OnStepsCopyPython();
    void OnStepsSavePython();
    void OnStepsSaveNotebook();
    void OnStepsSave();
    void OnStepsOpen();
    void OnViewOverlay();
    // "并排比较" (mainwnd/GridCommands.cpp): the steps chosen in the notebook side by side.
    void OnStepsGrid();
    // A double-click on a command step: its values edited with a live preview, OK runs it and
    // the later steps again.
    void EditStepValues(std::size_t index);
    // The edit dialog of a step's values; tests replace it.
    virtual int RunStepValuesDialog(QDialog& dlg);

    // Menu command handlers: each is its row's binding to the flow.
    void OnRgbToGray();
    void OnHistEqualize();
    void OnLinearTransform();
    void OnLogTransform();
    void OnGammaTransform();
    void OnErosion();
    void OnDilation();
    void OnFixedThreshold();
    void OnAdaptiveThreshold();
    void OnRegionGrowing();
    void OnSobel();
    void OnCanny();
    void OnMeanFilter();
    void OnMedianFilter();
    void OnGaussianFilter();

    // The panes' context menus and their keys
    void OnResultAsSource();
    void OnEditCopy();
    void OnCopySource();
    void OnEditPaste();
    void OnRegionGrowingHere();

    // The common command flow over a row of the command table: guard, run with its values,
    // redraw. A failure is reported and leaves "result.png" and the panes as they were. True
    // when the result is shown.
    bool RunCommand(int command);
    // The same, with a parameter dialog of type Dlg between the guard and the run: the dialog
    // shows the values the row asks for and, only when it ends with OK, hands back what was
    // typed; Dlg::Values() ties its members in the row's order of asked values. While the
    // dialog is up, each valid text is previewed off the window thread.
    template <class Dlg> bool RunCommand(session::Invocation invocation);
    template <class Dlg> bool RunCommand(int command);

    // Opens a picture as the open button does once a file is chosen: both decoders, the size
    // limit, the messages.
    void OpenImage(const std::string& path);
    // The same for a picture file's bytes from the clipboard.
    void OpenClipboardBytes(std::vector<std::uint8_t> bytes);

    // The loaded-image guard; false (after the message) when no image was opened.
    bool CheckLoaded();

    // The offer of the steps the last run kept (once the window is shown); nothing to offer,
    // or a source gone or changed (a line in the notebook then), shows nothing.
    void OfferKeptSteps();

    // Redraws whatever the session says changed: both panes, both captions and the
    // histogram comparison window, here and nowhere else.
    void NotifyPicturesChanged(unsigned changes = ~0u);

    winsys::Icon m_hIcon;
    panes::Pane m_srcPicture;
    panes::Pane m_dstPicture;
    // The document: what the panes show, and what the commands work on.
    session::Session m_session;
    const std::string& m_imagePath = m_session.GetSource().path; // UTF-8
    const cv::Mat& m_srcImage = m_session.GetSource().image;
    const cv::Mat& m_dstImage = m_session.GetResult().image;
    const bool& m_isLoaded = m_session.GetSource().opened;
    ImageProcessor m_processor; // the histogram window
    // Both panes as one magnifier over the opened picture and the last result.
    panes::PaneLink m_paneLink{m_srcPicture, m_dstPicture};
    // Created with the window the first time it is asked for.
    std::unique_ptr<mainwnd::CompareWindowHost> m_compareWindow;
    std::unique_ptr<mainwnd::NotebookHost> m_notebook; // made on the first Ctrl+L
    std::unique_ptr<mainwnd::GridHost> m_grid;         // made on the first "并排比较"
    // One help window for every page, made on the first asked for; F1 in the dialogs.
    QPointer<QWidget> m_help; // a mainwnd::HelpWindow
    std::unique_ptr<mainwnd::HelpKey> m_helpKey;
    // The command's help page, above 'over' (the dialog F1 was pressed in) or the window.
    void ShowHelp(int command, QWidget* over = nullptr);
    // A "说明" item of the menu; false when the id is none.
    bool RunHelpCommand(int id);
    // The notebook's "说明": the page of the chosen step's operation.
    void OnStepHelp();

private:
    std::string m_startFile;
    std::unique_ptr<session::StepsKeeper> m_stepsKeeper; // set by KeepStepsIn
    bool m_restoring = false; // the kept steps stay as they are until their restore ends
    void KeepSteps();
    void RestoreKeptSteps(const session::KeptSteps& kept);
    void SetNotebookNote(const std::string& text);
    void MakeNotebook();
    std::unique_ptr<mainwnd::PreviewWorker> m_previewWorker; // made on the first preview
    session::Invocation m_previewRequested;                  // the newest preview asked for
    std::shared_ptr<std::atomic<double>> m_previewSeconds;   // the time its operation took
    double PreviewSeconds() const;

    void BeginPreview();
    void RequestPreview(const session::Invocation& invocation);
    // The preview's result when it is of these values (shown, or still computing: waited
    // for); otherwise the preview is cancelled and empty returned.
    cv::Mat FinishPreview(const session::Invocation& invocation);

    bool Execute(const session::Invocation& invocation);
    // An operation of the catalogue without a handler; false when the id is none.
    bool RunCatalogueCommand(int id);
    void ReportFailure(int command, const session::Failure& failure);
    // A session's notice or error as a message box.
    void Tell(const session::Failure& failure);
    // "保存“name”失败：" with the failure's reason.
    void TellSaveFailed(const std::string& path, const session::Failure& failure);
    void ShowHistogramOf(const cv::Mat& image);
    // The common open: 'read' gives the gate's verdict; 'subject' names the picture in
    // messages ("图片“a.png”").
    void OpenVerdict(const std::function<gate::Verdict()>& read, SourceOrigin origin,
                     const std::string& path, const std::string& subject);
    void GrowRegionFrom(int seedX, int seedY);
    void DrawRightPane();
    // What the right pane shows, and the command and values that made it, for the comparison
    // window.
    mainwnd::ShownResult ShownForComparison() const;

    static const winsys::CommandEntry<CLumivexDlg> messageMap[];
};

template <class Dlg> bool CLumivexDlg::RunCommand(int command)
{
    return RunCommand<Dlg>(session::Invocation::Defaults(*commands::FindById(command)));
}

template <class Dlg> bool CLumivexDlg::RunCommand(session::Invocation invocation)
{
    if (!CheckLoaded())
        return false;
    Dlg dlg(nullptr, invocation.command->id);
    mainwnd::PutAsked(invocation, dlg.Values());
    // Every text that reads as valid values is previewed with a copy of them.
    dlg.SetEditTextChanged([this, &dlg, &invocation] {
        if (dlg.PeekData())
            RequestPreview(mainwnd::WithAsked(invocation, dlg.Values()));
    });
    BeginPreview();
    const int code = RunParameterDialog(dlg);
    if (code == IDOK) {
        invocation = mainwnd::WithAsked(invocation, dlg.Values());
    } else if (Ended()) {
        FinishPreview({});
        return false; // the program is ending (a signal): no new result
    }
    return Execute(invocation);
}
