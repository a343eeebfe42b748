#include "LinearTransformDlg.h"

#include "DataExchange.h"
#include "resource.h"

LinearTransformDlg::LinearTransformDlg(winsys::Dialog*) : winsys::Dialog(IDD_LINEAR_TRANSFORM) {}

void LinearTransformDlg::DoDataExchange(winsys::DataExchange& dx)
{
    winsys::Dialog::DoDataExchange(dx);
    dx.Text(IDC_EDIT_PARAM1, m_k);
    dx.Text(IDC_EDIT_PARAM2, m_b);
}
