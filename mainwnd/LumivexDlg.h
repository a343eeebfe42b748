// The main dialog: the opened image, the last result, and the commands that work on them.
#pragma once

#include "fileio/FileStamp.h"
#include "gate/Gate.h"
#include "imaging/ImageProcessor.h"
#include "mainwnd/DecodeMemory.h"
#include "panes/Pane.h"
#include "panes/PaneLink.h"
#include "res/resource.h"
#include "winsys/Dialog.h"
#include "winsys/FileDialog.h"
#include "winsys/Icon.h"
#include "winsys/MessageMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <opencv2/core.hpp>

namespace mainwnd {
class PreviewWorker;
class CompareWindowHost;
struct ShownResult;
} // namespace mainwnd

class CLumivexDlg : public winsys::Dialog
{
public:
    // Where the opened picture came from.
    enum class SourceOrigin
    {
        None,
        File,
        Clipboard,
        Result
    };

    explicit CLumivexDlg(winsys::Dialog* parent = nullptr);
    ~CLumivexDlg() override;

    bool OnCommand(int id) override;

    // A picture named at start (the command line): opened once the window is shown, as if it
    // had been chosen in the open dialog.
    void OpenAtStart(const std::string& path) { m_startFile = path; }

    SourceOrigin Origin() const { return m_sourceOrigin; }
    // The opened picture's name for the user: the file's name, "剪贴板" or "结果"; empty
    // before the first open.
    std::string SourceName() const;

protected:
    void DoDataExchange(winsys::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnCancel() override;
    // One local picture file dropped on the window opens as the open button would.
    void OnFileDrop(const winsys::FileDrop& drop) override;

    // The window operations the commands reach the window system through; tests replace them.
    virtual void ShowMessage(const std::string& text, const std::string& caption);
    virtual int RunParameterDialog(winsys::Dialog& dlg);
    virtual void ShowResultImage();
    virtual int RunFileDialog(const winsys::FileDialogRequest& request, std::string& path);
    // A preview of a parameter dialog's values into the right pane, and nowhere else.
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
    // The right pane between the result and |result − source|, stretched; again: the result.
    void OnViewDifference();
    // The histogram comparison window (Ctrl+H, the panes' context menus)
    void OnViewHistogramCompare();

    // Menu command handlers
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

    using Operation = std::function<cv::Mat(cv::Mat)>;

    // The common command flow: guard, call on a copy of the opened image, store, write
    // "result.png", redraw. A failure is reported and leaves the file and the pane as they
    // were. 'command' names the command in messages. True when the result is shown.
    bool RunCommand(int command, const Operation& operation);
    // The same, with a parameter dialog of type Dlg between the guard and the call: the
    // dialog shows the variables' values and, only when it ends with OK, hands back what was
    // typed; the command decides which values the dialog takes. Dlg::Values() ties its
    // members in the variables' order. The operation takes the picture and the values in
    // that order, and keeps no reference to anything that changes: while the dialog is up it
    // also runs off the GUI thread, for the preview of each value typed.
    template <class Dlg, class... Vars, class ParameterOperation>
    bool RunCommand(int command, std::tuple<Vars&...> variables,
                    const ParameterOperation& operation);

    // Opens a picture as the open button does once a file is chosen: both decoders, the size
    // limit, the messages, m_isLoaded.
    void OpenImage(const std::string& path);
    // The same for a picture file's bytes from the clipboard.
    void OpenClipboardBytes(std::vector<std::uint8_t> bytes);

    // The loaded-image guard; false (after the message) when no image was opened.
    bool CheckLoaded();

    // To be called whenever the picture of either pane, or the opened image, changes: an open
    // histogram comparison window follows within the same frame.
    void NotifyPicturesChanged();

    winsys::Icon m_hIcon;
    panes::Pane m_srcPicture;
    panes::Pane m_dstPicture;
    std::string m_imagePath; // UTF-8
    cv::Mat m_srcImage;
    cv::Mat m_dstImage;
    ImageProcessor m_processor;
    bool m_isLoaded = false;
    SourceOrigin m_sourceOrigin = SourceOrigin::None;
    // "result.png" as this program left it after its last write, while m_dstImage holds the
    // pixels written; nothing otherwise.
    std::optional<fileio::FileStamp> m_resultStamp;
    // Both panes as one magnifier over the opened picture and the last result.
    panes::PaneLink m_paneLink{m_srcPicture, m_dstPicture};
    // Created with the window the first time it is asked for.
    std::unique_ptr<mainwnd::CompareWindowHost> m_compareWindow;
    // When an open's two decoders run at once.
    mainwnd::MemoryBudget m_decodeBudget;

private:
    std::string m_startFile;
    std::unique_ptr<mainwnd::PreviewWorker> m_previewWorker; // made on the first preview
    picture::Picture m_paneBeforePreview; // what the right pane showed when the dialog opened
    std::string m_captionBeforePreview;   // and its caption
    int m_previewCommand = 0;
    bool m_previewDrawn = false;

    template <class ParameterOperation, class... Values>
    static Operation Bound(const ParameterOperation& operation, std::tuple<Values...> values);
    void BeginPreview(int command);
    void RequestPreview(Operation operation);
    void EndPreview();
    // After a failed flow: the right pane shows again what it showed before the dialog.
    void UndoPreview();

    bool Execute(int command, const Operation& operation);
    // The operation's result into m_dstImage and "result.png"; the reason when it failed.
    std::string StoreAndWrite(const Operation& operation);
    void ReportFailure(int command, const std::string& reason);
    void ShowHistogramOf(const cv::Mat& image);
    // The common open: 'read' gives the gate's verdict once the old picture has been let go;
    // 'subject' names the picture in messages ("图片“a.png”").
    void OpenVerdict(const std::function<gate::Verdict()>& read, const std::string& subject);
    void GrowRegionFrom(int seedX, int seedY);

    // The right pane: the command whose result it shows (0: a result of the previous picture),
    // and while it shows the difference, that picture and the result it was made from.
    int m_resultCommand = 0;
    std::vector<double> m_resultValues; // its values, in its row's order
    std::vector<double> m_askedValues;  // those the last dialog handed to the flow
    picture::Picture m_difference;
    picture::Picture m_differenceOf;
    bool DifferenceShown() const;
    void ShowResultAgain();
    void ResultShown(int command);
    std::string ResultCaption() const;
    mainwnd::ShownResult ShownForComparison() const;
    // What the readout says: the values of the pictures the panes show.
    std::string ReadoutOf(const panes::ReadoutRequest& at) const;
    // The picture "result.png" holds, as a colour decode gives it; empty after a message.
    cv::Mat ReadResultFile();

    static const winsys::CommandEntry<CLumivexDlg> messageMap[];
};

template <class ParameterOperation, class... Values>
CLumivexDlg::Operation CLumivexDlg::Bound(const ParameterOperation& operation,
                                          std::tuple<Values...> values)
{
    return [operation, values = std::move(values)](cv::Mat src) {
        return std::apply([&](auto... value) { return operation(std::move(src), value...); },
                          values);
    };
}

template <class Dlg, class... Vars, class ParameterOperation>
bool CLumivexDlg::RunCommand(int command, std::tuple<Vars&...> variables,
                             const ParameterOperation& operation)
{
    if (!CheckLoaded())
        return false;
    Dlg dlg(nullptr, command);
    dlg.Values() = variables;
    // Every text that reads as valid values is previewed with a copy of them.
    dlg.SetEditTextChanged([this, &dlg, &operation] {
        if (dlg.PeekData())
            RequestPreview(Bound(operation, std::tuple<Vars...>(dlg.Values())));
    });
    BeginPreview(command);
    const int code = RunParameterDialog(dlg);
    EndPreview();
    if (code == IDOK)
        variables = dlg.Values();
    else if (Ended())
        return false; // the program is ending (a signal): no new result
    m_askedValues = std::apply(
        [](const Vars&... v) { return std::vector<double>{static_cast<double>(v)...}; }, variables);
    return Execute(command, Bound(operation, std::tuple<Vars...>(variables)));
}
