// The constant c of the logarithmic grey transform.
#pragma once

#include "dialogs/ParameterDialog.h"

#include <tuple>

class LogTransformDlg : public dialogs::ParameterDialog
{
public:
    // 'command' is the command that asks for the values: its row gives their ranges and
    // defaults (0: every number of the member's type, defaults 0).
    explicit LogTransformDlg(winsys::Dialog* parent = nullptr, int command = 0);

    double m_c = 0.0;
    auto Values() { return std::tie(m_c); }

protected:
    void DoDataExchange(winsys::DataExchange& dx) override;
};
