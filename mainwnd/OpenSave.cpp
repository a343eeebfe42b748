// Opening an image, showing the result file, and saving the result.
#include "mainwnd/LumivexDlg.h"

#include "mainwnd/CompareWindowHost.h"
#include "winsys/Application.h"
#include "mainwnd/FileText.h"
#include "mainwnd/GateMessages.h"
#include "mainwnd/Messages.h"
#include "mainwnd/OpenDecoders.h"
#include "picture/Picture.h"
#include "gate/PictureFile.h"
#include "winsys/RememberedFolders.h"

#include <memory>

namespace {

std::string Quoted(const std::string& path)
{
    return "“" + FileNameOf(path) + "”";
}

std::string TooLargeText(const std::string& path)
{
    return "图片" + Quoted(path) + "的尺寸过大，超过了 " +
           std::to_string(picture::Picture::kMaxPixels / 1000000) + " 百万像素的上限，无法打开。";
}

// What the user is told after an open that did not fully succeed; empty when it did.
std::string OpenProblem(const std::string& path, picture::LoadStatus shown, bool readable)
{
    if (shown == picture::LoadStatus::TooLarge)
        return TooLargeText(path);
    if (shown != picture::LoadStatus::Ok && !readable)
        return "无法读取图片" + Quoted(path) + "：文件已损坏，或不是受支持的 JPEG、PNG、BMP 图像。";
    if (!readable)
        return "图片" + Quoted(path) + "可以显示，但图像处理库无法解码它，处理命令将无法使用。";
    if (shown != picture::LoadStatus::Ok)
        return "图片" + Quoted(path) + "无法显示，但可以被处理。";
    return {};
}

} // namespace

void CLumivexDlg::OnBnClickedOpen()
{
    const std::string folder = winsys::StartFolder(winsys::FolderRole::Open);
    const winsys::FileDialogRequest request{
        true, "jpg", nullptr, 0, msg::kOpenFilter, nullptr, folder.c_str()};
    std::string path;
    if (RunFileDialog(request, path) != IDOK)
        return;
    OpenImage(path);
}

// Every way of choosing a picture ends here: the same gate, decoding, limits and messages.
// The file is read once; both decoders see the gate's bytes, never the file itself.
void CLumivexDlg::OpenImage(const std::string& path)
{
    m_imagePath = path;
    picture::LoadStatus shown = picture::LoadStatus::Unreadable;
    picture::Picture picture;
    std::string refusal;
    {
        winsys::WaitCursor wait;
        // Replaced in any case, by what OpenCV makes of the new file or by nothing; let go
        // first, so that two big pictures are not held at once.
        m_srcImage = cv::Mat();
        if (m_compareWindow)
            m_compareWindow->ForgetSource();
        const gate::Verdict verdict = gate::ReadPicture(m_imagePath);
        if (verdict.Accepted()) {
            DecodedFile file = DecodeBoth(verdict.bytes);
            shown = file.shown;
            picture = std::move(file.picture);
            m_srcImage = std::move(file.image);
        } else {
            refusal = "无法打开图片" + Quoted(m_imagePath) + "：" + RefusalReason(verdict) + "。";
        }
        // What only OpenCV could size is held to the limit afterwards.
        if (static_cast<long long>(m_srcImage.total()) > picture::Picture::kMaxPixels) {
            m_srcImage = cv::Mat();
            picture = picture::Picture();
            shown = picture::LoadStatus::TooLarge;
        }
    }
    // The pane never goes on showing an earlier picture than the one the commands work on.
    if (picture.IsNull())
        m_srcPicture.Clear();
    else
        m_srcPicture.Draw(picture);
    m_isLoaded = true;
    if (shown == picture::LoadStatus::Ok || !m_srcImage.empty())
        winsys::RememberFolderOf(winsys::FolderRole::Open, m_imagePath);
    NotifyPicturesChanged();

    const std::string problem =
        refusal.empty() ? OpenProblem(m_imagePath, shown, !m_srcImage.empty()) : refusal;
    if (!problem.empty())
        ShowMessage(problem, msg::kNotLoadedCaption);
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
        const std::string ext = ExtensionOf(path);
        ShowMessage("无法保存“" + FileNameOf(path) + "”：" +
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
        ShowMessage("保存“" + FileNameOf(path) + "”失败：" + error, msg::kErrorCaption);
        return;
    }
    winsys::RememberFolderOf(winsys::FolderRole::Save, path);
}
