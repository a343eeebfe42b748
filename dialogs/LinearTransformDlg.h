// The parameters k and b of the linear grey transform.
#pragma once

#include "dialogs/ParameterDialog.h"

#include <tuple>

class LinearTransformDlg : public dialogs::ParameterDialog
{
public:
    // 'command' is the command that asks for the values: its row gives their ranges and
    // defaults (0: every number of the member's type, defaults 0).
    explicit LinearTransformDlg(winsys::Dialog* parent = nullptr, int command = 0);

    double m_k = 0.0;
    double m_b = 0.0;
    auto Values() { return std::tie(m_k, m_b); }

protected:
    void DoDataExchange(winsys::DataExchange& dx) override;
};
