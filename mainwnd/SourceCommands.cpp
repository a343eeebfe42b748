// The commands that give the opened picture another source: the shown result, the clipboard;
// and copying the panes' pictures to the clipboard.
#include "mainwnd/LumivexDlg.h"

#include "gate/Gate.h"
#include "mainwnd/GateMessages.h"
#include "mainwnd/Messages.h"
#include "mainwnd/SourceImage.h"
#include "winsys/Application.h"
#include "winsys/Clipboard.h"

#include <new>
#include <utility>

namespace {

// A clipboard picture refused before any of it was taken in: said as the gate says it.
std::string ClipboardRefusal(gate::Refusal why)
{
    gate::Verdict verdict;
    verdict.refusal = why;
    return std::string("无法打开") + msg::kClipboardSubject + "：" +
           mainwnd::RefusalReason(verdict) + "。";
}

constexpr const char* kCopyFailed = "无法复制图片：内存不足，剪贴板保持原样。";

} // namespace

// What the user sees on the right becomes what the commands work on, as if opened from a file;
// it stays on the right as the current result, in the same zoom. Nothing is written.
void CLumivexDlg::OnResultAsSource()
{
    const picture::Picture& shown = m_dstPicture.Shown();
    if (shown.IsNull()) {
        ShowMessage(msg::kNoResultShown, msg::kNotLoadedCaption);
        return;
    }
    // Made before the opened picture is let go: without the memory for it nothing changes.
    cv::Mat image;
    try {
        winsys::WaitCursor wait;
        image = mainwnd::ColourImageOf(shown);
    } catch (const cv::Exception&) {
    } catch (const std::bad_alloc&) {
    }
    if (image.empty()) {
        ShowMessage("无法将结果作为原图：内存不足。", msg::kErrorCaption);
        return;
    }
    m_srcImage = image;
    m_srcPicture.Adopt(m_dstPicture);
    // A difference shown is the current result from now on, not a view of an older one.
    m_difference = picture::Picture();
    m_differenceOf = picture::Picture();
    m_imagePath.clear();
    m_sourceOrigin = SourceOrigin::Result;
    m_srcPicture.SetCaption(SourceName());
    m_isLoaded = true;
    NotifyPicturesChanged();
}

// The picture the right pane shows, else the left pane's; with neither there is nothing to do.
void CLumivexDlg::OnEditCopy()
{
    const picture::Picture& result = m_dstPicture.Shown();
    winsys::WaitCursor wait;
    if (!winsys::CopyToClipboard(result.IsNull() ? m_srcPicture.Shown() : result))
        ShowMessage(kCopyFailed, msg::kErrorCaption);
}

void CLumivexDlg::OnCopySource()
{
    winsys::WaitCursor wait;
    if (!winsys::CopyToClipboard(m_srcPicture.Shown()))
        ShowMessage(kCopyFailed, msg::kErrorCaption);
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
    case winsys::ClipboardKind::TooLarge:
        ShowMessage(std::string("无法打开") + msg::kClipboardSubject + "：它大于 " +
                        std::to_string(gate::kMaxFileBytes >> 20) + " MB 的上限。",
                    msg::kNotLoadedCaption);
        return;
    case winsys::ClipboardKind::OtherFormat:
        ShowMessage(ClipboardRefusal(gate::Refusal::Unsupported), msg::kNotLoadedCaption);
        return;
    case winsys::ClipboardKind::Failed:
        ShowMessage(content.problem, msg::kNotLoadedCaption);
        return;
    case winsys::ClipboardKind::Cancelled:
        return;
    }
}
