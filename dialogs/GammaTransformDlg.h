// The exponent gamma of the power-law grey transform.
#pragma once

#include "Dialog.h"

#include <tuple>

class GammaTransformDlg : public winsys::Dialog
{
public:
    explicit GammaTransformDlg(winsys::Dialog* parent = nullptr);

    double m_gamma = 0.0;
    auto Values() { return std::tie(m_gamma); }

protected:
    void DoDataExchange(winsys::DataExchange& dx) override;
};
