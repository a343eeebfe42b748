#include "dialogs/LinearTransformDlg.h"

#include "dialogs/ParameterRanges.h"
#include "res/resource.h"
#include "winsys/DataExchange.h"

LinearTransformDlg::LinearTransformDlg(winsys::Dialog*, int command)
    : winsys::Dialog(IDD_LINEAR_TRANSFORM), m_command(command)
{
}

void LinearTransformDlg::DoDataExchange(winsys::DataExchange& dx)
{
    winsys::Dialog::DoDataExchange(dx);
    dx.Text(IDC_EDIT_PARAM1, m_k, dialogs::ParameterRange(m_command, IDC_EDIT_PARAM1));
    dx.Text(IDC_EDIT_PARAM2, m_b, dialogs::ParameterRange(m_command, IDC_EDIT_PARAM2));
}
