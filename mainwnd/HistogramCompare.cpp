// The histogram comparison window: its command, and the one notification that keeps it in step
// with the panes.
#include "mainwnd/LumivexDlg.h"

#include "mainwnd/CompareWindowHost.h"
#include "mainwnd/Messages.h"

void CLumivexDlg::OnViewHistogramCompare()
{
    if (!CheckLoaded())
        return;
    if (!m_compareWindow)
        m_compareWindow = std::make_unique<mainwnd::CompareWindowHost>();
    const std::string failure =
        m_compareWindow->Show(WindowWidget(), m_srcImage, m_dstPicture.Shown());
    if (!failure.empty())
        ShowMessage(failure, msg::kErrorCaption);
}

void CLumivexDlg::NotifyPicturesChanged()
{
    if (!m_compareWindow)
        return;
    const std::string failure = m_compareWindow->Update(m_srcImage, m_dstPicture.Shown());
    if (!failure.empty())
        ShowMessage(failure, msg::kErrorCaption);
}
