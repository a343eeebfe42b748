// The main dialog: the opened image, the last result, and the commands that work on them.
#pragma once

#include "imaging/ImageProcessor.h"
#include "panes/Pane.h"
#include "panes/PaneLink.h"
#include "res/resource.h"
#include "winsys/Dialog.h"
#include "winsys/FileDialog.h"
#include "winsys/Icon.h"
#include "winsys/MessageMap.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include <opencv2/core.hpp>

namespace mainwnd {
class CompareWindowHost;
}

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

    // Button handlers
    void OnBnClickedOpen();
    void OnBnClickedSave();
    void OnBnClickedHistSrc();
    void OnBnClickedHistDst();

    // Keyboard commands of the panes' linked view
    void OnViewZoomIn();
    void OnViewZoomOut();
    void OnViewWhole();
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
    // Both panes as one magnifier over the opened picture and the last result.
    panes::PaneLink m_paneLink{m_srcPicture, m_dstPicture};
    // Created with the window the first time it is asked for.
    std::unique_ptr<mainwnd::CompareWindowHost> m_compareWindow;

private:
    std::string m_startFile;

    bool Execute(int command, const Operation& operation);
    // The operation's result into m_dstImage and "result.png"; the reason when it failed.
    std::string StoreAndWrite(const Operation& operation);
    void ReportFailure(int command, const std::string& reason);
    void ShowHistogramOf(const cv::Mat& image);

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
