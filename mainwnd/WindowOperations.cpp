// The window operations the command flow, open and save share: the loaded-image guard, message
// boxes, the parameter and file dialogs, and the one redraw from the session. Tests replace the
// virtual ones; nothing here calls back into the flow or into open/save.
#include "mainwnd/LumivexDlg.h"
#include "res/Fault.h"
#include "res/Translate.h"

#include "mainwnd/CompareWindowHost.h"
#include "mainwnd/GridHost.h"
#include "mainwnd/Messages.h"
#include "mainwnd/NotebookHost.h"
#include "winsys/MessageBox.h"

namespace msg = mainwnd::msg;

bool CLumivexDlg::CheckLoaded()
{
    if (!m_isLoaded)
        ShowMessage(res::Sentence({res::FaultCode::NotLoaded}),
                    res::Translate("messages", msg::kNotLoadedCaption));
    return m_isLoaded;
}

void CLumivexDlg::ShowMessage(const std::string& text, const std::string& caption)
{
    winsys::ShowMessageBox(this, text, caption, 0);
}

void CLumivexDlg::Tell(const session::Failure& failure)
{
    ShowMessage(res::Sentence(failure.fault),
                failure.kind == session::Failure::Kind::Notice
                    ? res::Translate("messages", msg::kNotLoadedCaption)
                    : res::Translate("messages", msg::kErrorCaption));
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

// The right pane shows the same pixels as "result.png" straight from memory instead of
// decoding the file again.
void CLumivexDlg::ShowResultImage()
{
    DrawRightPane();
}

void CLumivexDlg::DrawRightPane()
{
    const picture::Picture& shown = m_session.RightPicture();
    if (shown.IsNull())
        m_dstPicture.Clear();
    else if (!shown.SharesPixelsWith(m_dstPicture.Shown())) // a redraw keeps the view
        m_dstPicture.Draw(shown);
}

// The one place the window follows the session: both panes, both captions and the
// comparison window.
void CLumivexDlg::NotifyPicturesChanged(unsigned changes)
{
    const session::Source& source = m_session.GetSource();
    if (changes & session::kSourceChanged) {
        // The result taken as the opened picture keeps the right pane's zoom.
        if (!source.picture.IsNull() && source.picture.SharesPixelsWith(m_dstPicture.Shown()))
            m_srcPicture.Adopt(m_dstPicture);
        else if (source.picture.IsNull())
            m_srcPicture.Clear();
        else if (!source.picture.SharesPixelsWith(m_srcPicture.Shown()))
            m_srcPicture.Draw(source.picture);
    }
    if (changes & session::kResultChanged)
        ShowResultImage();
    else if (changes & session::kRightPaneChanged)
        DrawRightPane();
    if (changes & (session::kSeedChanged | session::kSourceChanged)) {
        if (const auto& seed = m_session.Seed())
            m_srcPicture.ShowSeed(seed->x, seed->y);
        else
            m_srcPicture.HideSeed();
    }
    m_srcPicture.SetCaption(m_session.LeftCaption());
    m_dstPicture.SetCaption(m_session.RightCaption());
    if (m_notebook)
        m_notebook->Update(m_session.History(), m_session.Reference());
    KeepSteps();
    if (m_grid)
        m_grid->Update(m_session);
    if (!m_compareWindow)
        return;
    const std::string failure = m_compareWindow->Update(m_srcImage, ShownForComparison());
    if (!failure.empty())
        ShowMessage(failure, res::Translate("messages", msg::kErrorCaption));
}
