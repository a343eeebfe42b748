// The histogram comparison window's command; the redraw in NotifyPicturesChanged keeps it in
// step with the panes.
#include "mainwnd/LumivexDlg.h"

#include "mainwnd/CompareWindowHost.h"
#include "mainwnd/Messages.h"

namespace msg = mainwnd::msg;

void CLumivexDlg::OnViewHistogramCompare()
{
    if (!CheckLoaded())
        return;
    if (!m_compareWindow)
        m_compareWindow = std::make_unique<mainwnd::CompareWindowHost>();
    const std::string failure =
        m_compareWindow->Show(WindowWidget(), m_srcImage, m_session.RightPicture());
    if (!failure.empty())
        ShowMessage(failure, msg::kErrorCaption);
}
