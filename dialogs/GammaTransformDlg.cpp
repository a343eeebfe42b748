#include "GammaTransformDlg.h"

#include "DataExchange.h"
#include "resource.h"

GammaTransformDlg::GammaTransformDlg(winsys::Dialog*) : winsys::Dialog(IDD_GAMMA_TRANSFORM) {}

void GammaTransformDlg::DoDataExchange(winsys::DataExchange& dx)
{
    winsys::Dialog::DoDataExchange(dx);
    dx.Text(IDC_EDIT_PARAM1, m_gamma);
}
