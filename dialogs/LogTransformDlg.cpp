#include "dialogs/LogTransformDlg.h"

#include "dialogs/ParameterRanges.h"
#include "res/resource.h"
#include "winsys/DataExchange.h"

LogTransformDlg::LogTransformDlg(winsys::Dialog*, int command)
    : winsys::Dialog(IDD_LOG_TRANSFORM), m_command(command)
{
}

void LogTransformDlg::DoDataExchange(winsys::DataExchange& dx)
{
    winsys::Dialog::DoDataExchange(dx);
    dx.Text(IDC_EDIT_PARAM1, m_c, dialogs::ParameterRange(m_command, IDC_EDIT_PARAM1));
}
