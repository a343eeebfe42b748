#include "dialogs/ErosionDlg.h"

#include "dialogs/ParameterRanges.h"
#include "res/resource.h"
#include "winsys/DataExchange.h"

ErosionDlg::ErosionDlg(winsys::Dialog*, int command)
    : winsys::Dialog(IDD_PARAMETER_INPUT), m_command(command)
{
}

void ErosionDlg::DoDataExchange(winsys::DataExchange& dx)
{
    winsys::Dialog::DoDataExchange(dx);
    dx.Text(IDC_EDIT_PARAM1, m_param, dialogs::ParameterRange(m_command, IDC_EDIT_PARAM1));
}
