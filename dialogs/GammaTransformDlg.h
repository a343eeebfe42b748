// The exponent gamma of the power-law grey transform.
#pragma once

#include "winsys/Dialog.h"

#include <tuple>

class GammaTransformDlg : public winsys::Dialog
{
public:
    // 'command' is the command that asks for the values: it decides which of them are valid
    // (0: every number of the member's type).
    explicit GammaTransformDlg(winsys::Dialog* parent = nullptr, int command = 0);

    double m_gamma = 0.0;
    auto Values() { return std::tie(m_gamma); }

protected:
    void DoDataExchange(winsys::DataExchange& dx) override;

private:
    int m_command;
};
