// One integer parameter: the element half-width of erosion and dilation, the fixed
// threshold, or the region-growing threshold.
#pragma once

#include "winsys/Dialog.h"

#include <tuple>

class ErosionDlg : public winsys::Dialog
{
public:
    // 'command' is the command that asks for the values: it decides which of them are valid
    // (0: every number of the member's type).
    explicit ErosionDlg(winsys::Dialog* parent = nullptr, int command = 0);

    int m_param = 0;
    auto Values() { return std::tie(m_param); }

protected:
    void DoDataExchange(winsys::DataExchange& dx) override;

private:
    int m_command;
};
