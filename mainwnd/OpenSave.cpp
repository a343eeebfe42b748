// Opening an image, showing the result file, and saving the result.
#include "LumivexDlg.h"

#include "Application.h"
#include "FileText.h"
#include "Messages.h"
#include "OpenDecoders.h"
#include "Picture.h"

#include <memory>

namespace {

// The matrix's pixels for the window layer, shared rather than copied (a result is never
// written after its operation has returned it, only replaced); empty for what the layer cannot
// show (not 8-bit).
winsys::PixelView sharedViewOf(const cv::Mat& image)
{
    if (image.depth() != CV_8U)
        return {};
    return {image.cols, image.rows,    image.channels(),
            image.data, image.step[0], std::make_shared<const cv::Mat>(image)};
}

// What the user is told after an open that did not fully succeed; empty when it did.
std::string openProblem(const std::string& path, winsys::LoadStatus shown, bool readable)
{
    const std::string name = "“" + FileNameOf(path) + "”";
    if (shown == winsys::LoadStatus::TooLarge)
        return "图片" + name + "的尺寸过大，超过了 " +
               std::to_string(winsys::Picture::kMaxPixels / 1000000) +
               " 百万像素的上限，无法打开。";
    if (shown != winsys::LoadStatus::Ok && !readable)
        return "无法读取图片" + name + "：文件已损坏，或不是受支持的 JPEG、PNG、BMP 图像。";
    if (!readable)
        return "图片" + name + "可以显示，但图像处理库无法解码它，处理命令将无法使用。";
    if (shown != winsys::LoadStatus::Ok)
        return "图片" + name + "无法显示，但可以被处理。";
    return {};
}

} // namespace

void CLumivexDlg::OnBnClickedOpen()
{
    const winsys::FileDialogRequest request{true, "jpg", nullptr, 0, msg::kOpenFilter, nullptr};
    std::string path;
    if (RunFileDialog(request, path) != IDOK)
        return;
    OpenImage(path);
}

// Every way of choosing a picture ends here: the same decoding, limits and messages.
void CLumivexDlg::OpenImage(const std::string& path)
{
    m_imagePath = path;
    winsys::LoadStatus shown = winsys::LoadStatus::Unreadable;
    {
        winsys::WaitCursor wait;
        // Replaced by whatever OpenCV makes of the new file in any case; let go first, so
        // that two big pictures are not held at once.
        m_srcImage.release();
        DecodedFile file = DecodeBoth(m_imagePath);
        shown = file.shown;
        m_srcPicture.Draw(file.picture);
        m_srcImage = std::move(file.image);
        // Only OpenCV could size this one; its results could not be shown in the right pane.
        if (static_cast<long long>(m_srcImage.total()) > winsys::Picture::kMaxPixels) {
            m_srcImage = cv::Mat();
            shown = winsys::LoadStatus::TooLarge;
        }
    }
    m_isLoaded = true;

    const std::string problem = openProblem(m_imagePath, shown, !m_srcImage.empty());
    if (!problem.empty())
        ShowMessage(problem, msg::kNotLoadedCaption);
}

// Called once "result.png" has been replaced by m_dstImage's pixels: the pane shows the same
// pixels straight from memory instead of decoding the file again.
void CLumivexDlg::ShowResultImage()
{
    m_dstPicture.Draw(winsys::Picture::FromPixels(sharedViewOf(m_dstImage)));
}

void CLumivexDlg::OnBnClickedSave()
{
    if (!CheckLoaded())
        return;
    if (m_dstImage.empty()) {
        ShowMessage("还没有可以保存的处理结果，请先从菜单中选择一个处理命令。",
                    msg::kNotLoadedCaption);
        return;
    }

    const winsys::FileDialogRequest request{false,
                                            "jpg",
                                            "*.jpg",
                                            winsys::kHideReadOnly | winsys::kOverwritePrompt,
                                            msg::kSaveFilter,
                                            msg::kSaveTitle};
    std::string path;
    if (RunFileDialog(request, path) != IDOK)
        return;

    if (!winsys::Picture::HasEncoderFor(path)) {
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
        saved = winsys::Picture::FromPixels(sharedViewOf(m_dstImage)).Save(path, &error);
    }
    if (!saved)
        ShowMessage("保存“" + FileNameOf(path) + "”失败：" + error, msg::kErrorCaption);
}
