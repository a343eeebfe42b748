#include "dialogs/GammaTransformDlg.h"

#include "dialogs/ParameterRanges.h"
#include "res/resource.h"
#include "winsys/DataExchange.h"

GammaTransformDlg::GammaTransformDlg(winsys::Dialog*, int command)
    : winsys::Dialog(IDD_GAMMA_TRANSFORM), m_command(command)
{
}

void GammaTransformDlg::DoDataExchange(winsys::DataExchange& dx)
{
    winsys::Dialog::DoDataExchange(dx);
    dx.Text(IDC_EDIT_PARAM1, m_gamma, dialogs::ParameterRange(m_command, IDC_EDIT_PARAM1));
}
