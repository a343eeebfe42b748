// Opening an image, showing the result file, and saving the result.
#include "mainwnd/LumivexDlg.h"

#include "gate/Gate.h"
#include "gate/PictureFile.h"
#include "mainwnd/CompareWindowHost.h"
#include "mainwnd/DecodeMemory.h"
#include "mainwnd/FileText.h"
#include "mainwnd/GateMessages.h"
#include "mainwnd/HeapPolicy.h"
#include "mainwnd/Messages.h"
#include "mainwnd/OpenDecoders.h"
#include "picture/Picture.h"
#include "winsys/Application.h"
#include "winsys/RememberedFolders.h"

#include <memory>

namespace {

// How messages name a picture file.
std::string FileSubject(const std::string& path)
{
    return "图片“" + mainwnd::FileNameOf(path) + "”";
}

std::string TooLargeText(const std::string& subject)
{
    return subject + "的尺寸过大，超过了 " + std::to_string(gate::kMaxPixels / 1000000) +
           " 百万像素的上限，无法打开。";
}

// What the user is told after an open that did not fully succeed; empty when it did.
std::string OpenProblem(const std::string& subject, picture::LoadStatus shown, bool readable)
{
    if (shown != picture::LoadStatus::Ok && !readable)
        return "无法读取" + subject + "：文件已损坏，或不是受支持的 JPEG、PNG、BMP 图像。";
    if (!readable)
        return subject + "可以显示，但图像处理库无法解码它，处理命令将无法使用。";
    if (shown != picture::LoadStatus::Ok)
        return subject + "无法显示，但可以被处理。";
    return {};
}

} // namespace

void CLumivexDlg::OnBnClickedOpen()
{
    const std::string folder = winsys::StartFolder(winsys::FolderRole::Open);
    const winsys::FileDialogRequest request{true,    "jpg",         nullptr, 0, msg::kOpenFilter,
                                            nullptr, folder.c_str()};
    std::string path;
    if (RunFileDialog(request, path) != IDOK)
        return;
    OpenImage(path);
}

void CLumivexDlg::OpenImage(const std::string& path)
{
    m_imagePath = path;
    m_sourceOrigin = SourceOrigin::File;
    OpenVerdict([&path] { return gate::ReadPicture(path); }, FileSubject(path));
}

void CLumivexDlg::OpenClipboardBytes(std::vector<std::uint8_t> bytes)
{
    m_imagePath.clear();
    m_sourceOrigin = SourceOrigin::Clipboard;
    OpenVerdict([&bytes] { return gate::Inspect(std::move(bytes)); }, msg::kClipboardSubject);
}

// Every way of choosing a picture ends here: the same gate, decoding, limits and messages.
// The picture is read once; both decoders see the gate's bytes, never the file itself.
void CLumivexDlg::OpenVerdict(const std::function<gate::Verdict()>& read,
                              const std::string& subject)
{
    // The right pane keeps the result, which now belongs to the previous picture.
    ShowResultAgain();
    m_resultCommand = 0;
    m_dstPicture.SetCaption(ResultCaption());
    picture::LoadStatus shown = picture::LoadStatus::Unreadable;
    picture::Picture picture;
    std::string refusal;
    bool cutShort = false;
    {
        winsys::WaitCursor wait;
        // Replaced in any case, by what OpenCV makes of the new file or by nothing; let go
        // first, so that two big pictures are not held at once.
        m_srcImage = cv::Mat();
        if (m_compareWindow)
            m_compareWindow->ForgetSource();
        const gate::Verdict verdict = read();
        if (verdict.Accepted()) {
            mainwnd::FitHeapTo(verdict.size.Pixels());
            mainwnd::DecodedFile file = mainwnd::DecodeBoth(
                verdict.bytes,
                mainwnd::DecodeConcurrently(mainwnd::DecodeInputOf(verdict), m_decodeBudget));
            shown = file.shown;
            cutShort = verdict.cutShort;
            picture = std::move(file.picture);
            m_srcImage = std::move(file.image);
            if (file.tooLarge)
                refusal = TooLargeText(subject);
        } else {
            refusal = "无法打开" + subject + "：" + mainwnd::RefusalReason(verdict) + "。";
        }
    }
    // The pane never goes on showing an earlier picture than the one the commands work on.
    if (picture.IsNull())
        m_srcPicture.Clear();
    else
        m_srcPicture.Draw(picture);
    m_srcPicture.SetCaption(SourceName() + (cutShort ? msg::kCutShortMark : ""));
    m_isLoaded = true;
    if (m_sourceOrigin == SourceOrigin::File &&
        (shown == picture::LoadStatus::Ok || !m_srcImage.empty()))
        winsys::RememberFolderOf(winsys::FolderRole::Open, m_imagePath);
    NotifyPicturesChanged();

    const std::string problem =
        refusal.empty() ? OpenProblem(subject, shown, !m_srcImage.empty()) : refusal;
    if (!problem.empty())
        ShowMessage(problem, msg::kNotLoadedCaption);
}

std::string CLumivexDlg::SourceName() const
{
    switch (m_sourceOrigin) {
    case SourceOrigin::File:
        return mainwnd::FileNameOf(m_imagePath);
    case SourceOrigin::Clipboard:
        return msg::kClipboardName;
    case SourceOrigin::Result:
        return msg::kResultName;
    case SourceOrigin::None:
        break;
    }
    return {};
}

void CLumivexDlg::OnBnClickedSave()
{
    if (!CheckLoaded())
        return;
    // What the user saw is what is saved: the right pane's picture, not m_dstImage, which a
    // failed write of "result.png" or the result histogram may have replaced unseen.
    const picture::Picture& shown = m_dstPicture.Shown();
    if (shown.IsNull()) {
        ShowMessage("还没有可以保存的处理结果，请先从菜单中选择一个处理命令。",
                    msg::kNotLoadedCaption);
        return;
    }

    const std::string folder = winsys::StartFolder(winsys::FolderRole::Save);
    const winsys::FileDialogRequest request{false,
                                            "jpg",
                                            "*.jpg",
                                            winsys::kHideReadOnly | winsys::kOverwritePrompt,
                                            msg::kSaveFilter,
                                            msg::kSaveTitle,
                                            folder.c_str()};
    std::string path;
    if (RunFileDialog(request, path) != IDOK)
        return;

    if (!picture::Picture::HasEncoderFor(path)) {
        const std::string ext = mainwnd::ExtensionOf(path);
        ShowMessage("无法保存“" + mainwnd::FileNameOf(path) + "”：" +
                        (ext.empty() ? std::string("文件名没有扩展名")
                                     : "没有可写入“" + ext + "”格式的编码器") +
                        "。请使用 .jpg、.bmp 或 .png 等扩展名。",
                    msg::kErrorCaption);
        return;
    }
    std::string error;
    bool saved;
    {
        winsys::WaitCursor wait;
        saved = shown.Save(path, &error);
    }
    if (!saved) {
        ShowMessage("保存“" + mainwnd::FileNameOf(path) + "”失败：" + error, msg::kErrorCaption);
        return;
    }
    winsys::RememberFolderOf(winsys::FolderRole::Save, path);
}
