// The constant c of the logarithmic grey transform.
#pragma once

#include "winsys/Dialog.h"

#include <tuple>

class LogTransformDlg : public winsys::Dialog
{
public:
    // 'command' is the command that asks for the values: it decides which of them are valid
    // (0: every number of the member's type).
    explicit LogTransformDlg(winsys::Dialog* parent = nullptr, int command = 0);

    double m_c = 0.0;
    auto Values() { return std::tie(m_c); }

protected:
    void DoDataExchange(winsys::DataExchange& dx) override;

private:
    int m_command;
};
