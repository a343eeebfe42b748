#include "LogTransformDlg.h"

#include "DataExchange.h"
#include "resource.h"

LogTransformDlg::LogTransformDlg(winsys::Dialog*) : winsys::Dialog(IDD_LOG_TRANSFORM) {}

void LogTransformDlg::DoDataExchange(winsys::DataExchange& dx)
{
    winsys::Dialog::DoDataExchange(dx);
    dx.Text(IDC_EDIT_PARAM1, m_c);
}
