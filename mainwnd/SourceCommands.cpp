// The commands that give the opened picture another source: the shown result, the clipboard;
// and copying the panes' pictures to the clipboard.
#include "mainwnd/LumivexDlg.h"
#include "res/Translate.h"

#include "gate/Gate.h"
#include "gate/RefusalFault.h"
#include "mainwnd/Messages.h"
#include "res/Fault.h"
#include "winsys/Application.h"
#include "winsys/Clipboard.h"

#include <utility>

namespace msg = mainwnd::msg;

namespace {

// A clipboard picture refused before any of it was taken in: said as the gate says it.
std::string ClipboardRefusal(gate::Refusal why)
{
    gate::Verdict verdict;
    verdict.refusal = why;
    return res::Sentence(res::Fault::Because(res::FaultCode::CannotOpen,
                                             {res::Translate("messages", msg::kClipboardSubject)},
                                             gate::RefusalFault(verdict)));
}

constexpr const char* kCopyFailed =
    LV_TR_NOOP("messages", "无法复制图片：内存不足，剪贴板保持原样。");

} // namespace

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
    if (!winsys::CopyToClipboard(result.IsNull() ? m_srcPicture.Shown() : result))
        ShowMessage(kCopyFailed, res::Translate("messages", msg::kErrorCaption));
}

void CLumivexDlg::OnCopySource()
{
    winsys::WaitCursor wait;
    if (!winsys::CopyToClipboard(m_srcPicture.Shown()))
        ShowMessage(kCopyFailed, res::Translate("messages", msg::kErrorCaption));
}

// A picture on the clipboard opens as a file would; the name of a file opens that file, as a
// drop of it does.
void CLumivexDlg::OnEditPaste()
{
    winsys::ClipboardPicture content;
    {
        winsys::WaitCursor wait;
        content = winsys::ReadClipboard(gate::kMaxFileBytes);
    }
    if (Ended())
        return; // the program is ending (a signal): no decode begun, no message
    switch (content.kind) {
    case winsys::ClipboardKind::Nothing:
        ShowMessage(res::Translate("messages", msg::kNoClipboardPicture),
                    res::Translate("messages", msg::kNotLoadedCaption));
        return;
    case winsys::ClipboardKind::File:
        OnFileDrop(content.file);
        return;
    case winsys::ClipboardKind::Bytes:
        OpenClipboardBytes(std::move(content.bytes));
        return;
    case winsys::ClipboardKind::TooLarge:
        ShowMessage(res::Sentence({res::FaultCode::ClipboardTooLarge,
                                   {res::Translate("messages", msg::kClipboardSubject),
                                    std::to_string(gate::kMaxFileBytes >> 20)}}),
                    res::Translate("messages", msg::kNotLoadedCaption));
        return;
    case winsys::ClipboardKind::OtherFormat:
        ShowMessage(ClipboardRefusal(gate::Refusal::Unsupported),
                    res::Translate("messages", msg::kNotLoadedCaption));
        return;
    case winsys::ClipboardKind::Failed:
        ShowMessage(content.problem ? res::Sentence(*content.problem) : std::string(),
                    res::Translate("messages", msg::kNotLoadedCaption));
        return;
    case winsys::ClipboardKind::Cancelled:
        return;
    }
}
