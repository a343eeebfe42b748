// The two histogram buttons.
#include "mainwnd/LumivexDlg.h"

#include "gate/PictureFile.h"
#include "mainwnd/FileText.h"
#include "mainwnd/GateMessages.h"
#include "mainwnd/Messages.h"
#include "winsys/Application.h"
#include "winsys/BackgroundWork.h"

#include <cerrno>
#include <new>

#include <opencv2/imgproc.hpp>

void CLumivexDlg::OnBnClickedHistSrc()
{
    if (!CheckLoaded())
        return;
    ShowHistogramOf(m_srcImage);
}

void CLumivexDlg::OnBnClickedHistDst()
{
    if (!CheckLoaded())
        return;
    cv::Mat result;
    try {
        result = ReadResultFile();
    } catch (const cv::Exception& e) {
        winsys::TraceWarning(e.what());
        ShowMessage("无法显示直方图：图像处理库拒绝了这幅图像。", msg::kErrorCaption);
        return;
    } catch (const std::bad_alloc&) {
        ShowMessage("无法显示直方图：内存不足。", msg::kErrorCaption);
        return;
    }
    if (result.empty())
        return;
    m_dstImage = std::move(result);
    ShowHistogramOf(m_dstImage);
}

cv::Mat CLumivexDlg::ReadResultFile()
{
    // Still the file of our last write: its pixels are m_dstImage's, and a decode would only
    // give them back, in three channels.
    if (m_resultStamp && fileio::StampOf(msg::kResultFile) == m_resultStamp) {
        if (m_dstImage.channels() == 3)
            return m_dstImage;
        cv::Mat colour;
        cv::cvtColor(m_dstImage, colour, cv::COLOR_GRAY2BGR);
        return colour;
    }
    // A file of that name may be anything, left from any run: it passes the same gate.
    const gate::Verdict verdict = gate::ReadPicture(msg::kResultFile);
    if (!verdict.Accepted() &&
        !(verdict.refusal == gate::Refusal::Unreadable && verdict.error == ENOENT)) {
        ShowMessage("无法读取结果文件 result.png：" + mainwnd::RefusalReason(verdict) + "。",
                    msg::kErrorCaption);
        return cv::Mat();
    }
    cv::Mat result;
    {
        winsys::WaitCursor wait;
        winsys::RunOffTheWindowThread(
            [&result, &verdict] { result = mainwnd::DecodeColourImage(verdict.bytes); });
    }
    if (Ended())
        return cv::Mat(); // the program is ending (a signal): no window that waits for a key
    if (result.empty()) {
        ShowMessage("无法读取结果文件 result.png：还没有处理结果，或文件已损坏。",
                    msg::kNotLoadedCaption);
        return cv::Mat();
    }
    m_resultStamp.reset(); // m_dstImage becomes what another writer left
    return result;
}

void CLumivexDlg::ShowHistogramOf(const cv::Mat& image)
{
    if (image.empty()) {
        ShowMessage("打开的图片无法解码，没有可以统计直方图的图像数据。", msg::kErrorCaption);
        return;
    }
    try {
        ShowHistogramWindow(image);
    } catch (const cv::Exception& e) {
        winsys::TraceWarning(e.what()); // English and technical: not for the message
        ShowMessage("无法显示直方图：图像处理库拒绝了这幅图像。", msg::kErrorCaption);
    } catch (const std::bad_alloc&) {
        ShowMessage("无法显示直方图：内存不足。", msg::kErrorCaption);
    }
}

void CLumivexDlg::ShowHistogramWindow(const cv::Mat& image)
{
    m_processor.ShowHistogram(image);
}
