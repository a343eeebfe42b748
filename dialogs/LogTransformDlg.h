// The constant c of the logarithmic grey transform.
#pragma once

#include "Dialog.h"

#include <tuple>

class LogTransformDlg : public winsys::Dialog
{
public:
    explicit LogTransformDlg(winsys::Dialog* parent = nullptr);

    double m_c = 0.0;
    auto Values() { return std::tie(m_c); }

protected:
    void DoDataExchange(winsys::DataExchange& dx) override;
};
