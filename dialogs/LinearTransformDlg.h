// The parameters k and b of the linear grey transform.
#pragma once

#include "winsys/Dialog.h"

#include <tuple>

class LinearTransformDlg : public winsys::Dialog
{
public:
    // 'command' is the command that asks for the values: it decides which of them are valid
    // (0: every number of the member's type).
    explicit LinearTransformDlg(winsys::Dialog* parent = nullptr, int command = 0);

    double m_k = 0.0;
    double m_b = 0.0;
    auto Values() { return std::tie(m_k, m_b); }

protected:
    void DoDataExchange(winsys::DataExchange& dx) override;

private:
    int m_command;
};
