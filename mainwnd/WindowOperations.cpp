// The window operations the command flow, open and save share: the loaded-image guard, message
// boxes, the parameter and file dialogs, and the right pane's redraw. Tests replace the
// virtual ones; nothing here calls back into the flow or into open/save.
#include "mainwnd/LumivexDlg.h"

#include "mainwnd/Messages.h"
#include "mainwnd/SharedView.h"
#include "winsys/MessageBox.h"

bool CLumivexDlg::CheckLoaded()
{
    if (!m_isLoaded)
        ShowMessage(msg::kNotLoaded, msg::kNotLoadedCaption);
    return m_isLoaded;
}

void CLumivexDlg::ShowMessage(const std::string& text, const std::string& caption)
{
    winsys::ShowMessageBox(this, text, caption, 0);
}

// The dialog leaves the right pane in view, where the preview of its values shows.
int CLumivexDlg::RunParameterDialog(winsys::Dialog& dlg)
{
    dlg.SetPlacement({this, IDC_PICTURE_DST, IDC_PICTURE_SRC});
    return dlg.DoModal();
}

int CLumivexDlg::RunFileDialog(const winsys::FileDialogRequest& request, std::string& path)
{
    return winsys::RunFileDialog(request, this, path);
}

void CLumivexDlg::ShowPreviewImage(const cv::Mat& image)
{
    m_dstPicture.Draw(picture::Picture::FromPixels(mainwnd::SharedViewOf(image)));
}

// Called once "result.png" has been replaced by m_dstImage's pixels: the pane shows the same
// pixels straight from memory instead of decoding the file again.
void CLumivexDlg::ShowResultImage()
{
    m_dstPicture.Draw(picture::Picture::FromPixels(mainwnd::SharedViewOf(m_dstImage)));
    NotifyPicturesChanged();
}
