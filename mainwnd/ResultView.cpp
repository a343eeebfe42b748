// The right pane's two views of a result: the result itself, or what the command changed in
// the source.
#include "mainwnd/LumivexDlg.h"

#include "winsys/Application.h"

void CLumivexDlg::OnViewDifference()
{
    if (!CheckLoaded())
        return;
    session::Outcome failure;
    {
        winsys::WaitCursor wait;
        failure = m_session.ToggleDifference();
    }
    if (failure)
        Tell(*failure);
}
