// The right pane's two views of a result: the result itself, or what the command changed in
// the source; its caption; and the readout, which reads the pictures the panes show.
#include "mainwnd/LumivexDlg.h"

#include "imaging/Difference.h"
#include "mainwnd/CompareWindowHost.h"
#include "mainwnd/Messages.h"
#include "mainwnd/Readout.h"
#include "mainwnd/SharedView.h"
#include "picture/PictureMat.h"
#include "res/Templates.h"
#include "winsys/Application.h"

#include <new>

// Anything drawn into the pane since (a new result) ends the difference view.
bool CLumivexDlg::DifferenceShown() const
{
    return m_difference.SharesPixelsWith(m_dstPicture.Shown());
}

void CLumivexDlg::OnViewDifference()
{
    if (!CheckLoaded())
        return;
    if (DifferenceShown()) {
        ShowResultAgain();
        return;
    }
    const picture::Picture shown = m_dstPicture.Shown();
    if (shown.IsNull()) {
        ShowMessage(msg::kNoResultShown, msg::kNotLoadedCaption);
        return;
    }
    const cv::Mat result = picture::MatOf(shown);
    if (m_resultCommand == 0 || result.size() != m_srcImage.size()) {
        ShowMessage(msg::kPreviousResultNotCompared, msg::kNotLoadedCaption);
        return;
    }
    imaging::Difference difference;
    try {
        winsys::WaitCursor wait;
        difference = imaging::StretchedDifference(result, m_srcImage);
    } catch (const cv::Exception& e) {
        winsys::TraceWarning(e.what()); // English and technical: not for the message
        ShowMessage("无法显示差异：图像处理库拒绝了这幅图像。", msg::kErrorCaption);
        return;
    } catch (const std::bad_alloc&) {
        ShowMessage("无法显示差异：内存不足。", msg::kErrorCaption);
        return;
    }
    m_differenceOf = shown;
    m_difference = picture::Picture::FromPixels(mainwnd::SharedViewOf(difference.image));
    m_dstPicture.Draw(m_difference);
    m_dstPicture.SetCaption(
        msg::DifferenceCaption(res::MenuItemText(m_resultCommand), difference.largest));
    NotifyPicturesChanged();
}

void CLumivexDlg::ShowResultAgain()
{
    if (DifferenceShown()) {
        m_dstPicture.Draw(m_differenceOf);
        m_dstPicture.SetCaption(ResultCaption());
        NotifyPicturesChanged();
    }
    m_difference = picture::Picture();
    m_differenceOf = picture::Picture();
}

void CLumivexDlg::ResultShown(int command)
{
    m_resultCommand = command;
    m_resultValues = mainwnd::ValuesOfRun(
        command, m_askedValues,
        m_srcPicture.HasSeed() ? std::optional<cv::Point>({m_srcPicture.SeedX(), m_srcPicture.SeedY()})
                               : std::nullopt);
    m_difference = picture::Picture();
    m_differenceOf = picture::Picture();
    m_dstPicture.SetCaption(ResultCaption());
}

std::string CLumivexDlg::ResultCaption() const
{
    return m_resultCommand == 0 ? msg::kPreviousResult : res::MenuItemText(m_resultCommand);
}

// The result's values are those of the picture on screen: m_dstImage may hold a result that a
// failed write or the result histogram put there unseen.
std::string CLumivexDlg::ReadoutOf(const panes::ReadoutRequest& at) const
{
    const bool difference = DifferenceShown();
    const cv::Mat result =
        at.result ? picture::MatOf(difference ? m_differenceOf : m_dstPicture.Shown()) : cv::Mat();
    return mainwnd::ReadoutText(at.x, at.y, at.source ? &m_srcImage : nullptr,
                                at.result ? &result : nullptr,
                                at.result && difference ? &m_srcImage : nullptr);
}
