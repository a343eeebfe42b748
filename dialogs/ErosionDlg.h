// One integer parameter: the element half-width of erosion and dilation, the fixed
// threshold, or the region-growing threshold.
#pragma once

#include "dialogs/ParameterDialog.h"

#include <tuple>

class ErosionDlg : public dialogs::ParameterDialog
{
public:
    // 'command' is the command that asks for the values: its row gives their ranges and
    // defaults (0: every number of the member's type, defaults 0).
    explicit ErosionDlg(winsys::Dialog* parent = nullptr, int command = 0);

    int m_param = 0;
    auto Values() { return std::tie(m_param); }

protected:
    void DoDataExchange(winsys::DataExchange& dx) override;
};
