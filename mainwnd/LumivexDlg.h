// The main dialog: the opened image, the last result, and the commands that work on them.
#pragma once

#include "Dialog.h"
#include "FileDialog.h"
#include "FileStamp.h"
#include "Icon.h"
#include "ImageProcessor.h"
#include "MessageMap.h"
#include "Pane.h"
#include "PaneLink.h"
#include "resource.h"

#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include <opencv2/core.hpp>

class CLumivexDlg : public winsys::Dialog
{
public:
    explicit CLumivexDlg(winsys::Dialog* parent = nullptr);
    ~CLumivexDlg() override;

    bool OnCommand(int id) override;

    // A picture named at start (the command line): opened once the window is shown, as if it
    // had been chosen in the open dialog.
    void OpenAtStart(const std::string& path) { m_startFile = path; }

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

    using Operation = std::function<cv::Mat(cv::Mat)>;

    // The common command flow: guard, call on a copy of the opened image, store, write
    // "result.png", redraw. A failure is reported and leaves the file and the pane as they
    // were. 'command' names the command in messages. True when the result is shown.
    bool RunCommand(int command, const Operation& operation);
    // The same, with a parameter dialog of type Dlg between the guard and the call: the
    // dialog shows the variables' values and, only when it ends with OK, hands back what was
    // typed; the command decides which values the dialog takes. Dlg::Values() ties its
    // members in the variables' order.
    template <class Dlg, class... Vars>
    bool RunCommand(int command, std::tuple<Vars&...> variables, const Operation& operation);

    // Opens a picture as the open button does once a file is chosen: both decoders, the size
    // limit, the messages, m_isLoaded.
    void OpenImage(const std::string& path);

    // The loaded-image guard; false (after the message) when no image was opened.
    bool CheckLoaded();

    winsys::Icon m_hIcon;
    winsys::Pane m_srcPicture;
    winsys::Pane m_dstPicture;
    std::string m_imagePath; // UTF-8
    cv::Mat m_srcImage;
    cv::Mat m_dstImage;
    ImageProcessor m_processor;
    bool m_isLoaded = false;
    // "result.png" as this program left it after its last write, while m_dstImage holds the
    // pixels written; nothing otherwise.
    std::optional<fileio::FileStamp> m_resultStamp;
    // Both panes as one magnifier over the opened picture and the last result.
    winsys::PaneLink m_paneLink{m_srcPicture, m_dstPicture};

private:
    std::string m_startFile;

    bool Execute(int command, const Operation& operation);
    // The operation's result into m_dstImage and "result.png"; the reason when it failed.
    std::string StoreAndWrite(const Operation& operation);
    void ReportFailure(int command, const std::string& reason);
    void ShowHistogramOf(const cv::Mat& image);
    // The picture "result.png" holds, as a colour decode gives it; empty after a message.
    cv::Mat ReadResultFile();

    static const winsys::CommandEntry<CLumivexDlg> messageMap[];
};

template <class Dlg, class... Vars>
bool CLumivexDlg::RunCommand(int command, std::tuple<Vars&...> variables,
                             const Operation& operation)
{
    if (!CheckLoaded())
        return false;
    Dlg dlg(nullptr, command);
    dlg.Values() = variables;
    if (RunParameterDialog(dlg) == IDOK)
        variables = dlg.Values();
    return Execute(command, operation);
}
