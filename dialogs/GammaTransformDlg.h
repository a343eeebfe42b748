// The exponent gamma of the power-law grey transform.
#pragma once

#include "dialogs/ParameterDialog.h"

#include <tuple>

class GammaTransformDlg : public dialogs::ParameterDialog
{
public:
    // 'command' is the command that asks for the values: its row gives their ranges and
    // defaults (0: every number of the member's type, defaults 0).
    explicit GammaTransformDlg(winsys::Dialog* parent = nullptr, int command = 0);

    double m_gamma = 0.0;
    auto Values() { return std::tie(m_gamma); }

protected:
    void DoDataExchange(winsys::DataExchange& dx) override;
};
