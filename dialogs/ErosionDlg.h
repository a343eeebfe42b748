// One integer parameter: the element half-width of erosion and dilation, the fixed
// threshold, or the region-growing threshold.
#pragma once

#include "Dialog.h"

#include <tuple>

class ErosionDlg : public winsys::Dialog
{
public:
    explicit ErosionDlg(winsys::Dialog* parent = nullptr);

    int m_param = 0;
    auto Values() { return std::tie(m_param); }

protected:
    void DoDataExchange(winsys::DataExchange& dx) override;
};
