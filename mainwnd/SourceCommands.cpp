// The commands that give the opened picture another source: the shown result, the clipboard;
// and copying the panes' pictures to the clipboard.
#include "mainwnd/LumivexDlg.h"

#include "mainwnd/Messages.h"
#include "winsys/Application.h"
#include "winsys/Clipboard.h"

#include <utility>

namespace msg = mainwnd::msg;

// What the user sees on the right becomes what the commands work on, as if opened from a file;
// it stays on the right as the current result, in the same zoom. Nothing is written.
void CLumivexDlg::OnResultAsSource()
{
    session::Outcome failure;
    {
        winsys::WaitCursor wait;
        failure = m_session.TakeResultAsSource();
    }
    if (failure)
        Tell(*failure);
}

// The picture the right pane shows, else the left pane's; with neither there is nothing to do.
void CLumivexDlg::OnEditCopy()
{
    const picture::Picture& result = m_dstPicture.Shown();
    winsys::WaitCursor wait;
    winsys::CopyToClipboard(result.IsNull() ? m_srcPicture.Shown() : result);
}

void CLumivexDlg::OnCopySource()
{
    winsys::WaitCursor wait;
    winsys::CopyToClipboard(m_srcPicture.Shown());
}

// A picture on the clipboard opens as a file would; the name of a file opens that file, as a
// drop of it does.
void CLumivexDlg::OnEditPaste()
{
    winsys::ClipboardPicture content;
    {
        winsys::WaitCursor wait;
        content = winsys::ReadClipboard();
    }
    switch (content.kind) {
    case winsys::ClipboardKind::Nothing:
        ShowMessage(msg::kNoClipboardPicture, msg::kNotLoadedCaption);
        return;
    case winsys::ClipboardKind::File:
        OnFileDrop(content.file);
        return;
    case winsys::ClipboardKind::Bytes:
        OpenClipboardBytes(std::move(content.bytes));
        return;
    }
}
