#include "ErosionDlg.h"

#include "DataExchange.h"
#include "resource.h"

ErosionDlg::ErosionDlg(winsys::Dialog*) : winsys::Dialog(IDD_PARAMETER_INPUT) {}

void ErosionDlg::DoDataExchange(winsys::DataExchange& dx)
{
    winsys::Dialog::DoDataExchange(dx);
    dx.Text(IDC_EDIT_PARAM1, m_param);
}
