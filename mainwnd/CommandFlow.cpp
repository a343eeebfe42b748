// The one flow every processing command runs through.
#include "mainwnd/LumivexDlg.h"

#include "codec/PngEncoder.h"
#include "fileio/AtomicFile.h"
#include "mainwnd/Messages.h"
#include "res/Templates.h"
#include "winsys/Application.h"

#include <new>
#include <utility>

namespace {

// Why OpenCV refused, in words a user can act on. The library's own text is English and
// technical: it goes to the debug output only.
std::string describe(const cv::Exception& e, bool sourceEmpty)
{
    winsys::TraceWarning(e.what());
    if (sourceEmpty)
        return "打开的图片无法解码，没有可处理的图像数据。";
    if (e.code == cv::Error::StsNoMem)
        return "内存不足。";
    return "图像处理库拒绝了这幅图像或所给的参数。";
}

} // namespace

bool CLumivexDlg::RunCommand(int command, const Operation& operation)
{
    if (!CheckLoaded())
        return false;
    m_askedValues.clear();
    return Execute(command, operation);
}

// Call, store, write, redraw. "result.png" is replaced only by a complete file, so a
// failure at any step leaves it, and the right pane drawn from it, as they were.
bool CLumivexDlg::Execute(int command, const Operation& operation)
{
    std::string failure;
    {
        winsys::WaitCursor wait;
        failure = StoreAndWrite(operation);
    }
    if (!failure.empty()) {
        UndoPreview();
        ReportFailure(command, failure);
        return false;
    }
    // What the pane showed before a dialog is not to come back after a later failure, nor
    // to be held in memory.
    m_previewDrawn = false;
    m_paneBeforePreview = picture::Picture();
    // The command first: the side windows that follow the pane read it.
    ResultShown(command);
    ShowResultImage();
    return true;
}

std::string CLumivexDlg::StoreAndWrite(const Operation& operation)
{
    try {
        // From here until the file is replaced, m_dstImage and the file differ.
        m_resultStamp.reset();
        m_dstImage = operation(m_srcImage);
        // A scratch file on its way to the screen: strips that deflate would hardly shrink go
        // out stored. Written from the strips' own buffers.
        codec::PngOptions options;
        options.compression = codec::Compression::WherePays;
        const codec::PngFile png = codec::EncodePngFile(m_dstImage, options);
        m_resultStamp = ReplaceFileFromPieces(msg::kResultFile, png.Pieces());
        return {};
    } catch (const cv::Exception& e) {
        return describe(e, m_srcImage.empty());
    } catch (const std::bad_alloc&) {
        return "内存不足。";
    } catch (const std::exception& e) {
        return e.what();
    }
}

void CLumivexDlg::ReportFailure(int command, const std::string& reason)
{
    ShowMessage("“" + std::string(res::MenuItemText(command)) + "”处理失败：" + reason,
                msg::kErrorCaption);
}
