// What the four parameter dialogs share: the values they ask for are the values of the
// command's row that the menu's command asks for (not the fixed ones), in the row's order, one
// edit each; their ranges, steps, refusals and defaults, the explanation under the edits and
// the slider come from that row.
#pragma once

#include "winsys/Dialog.h"
#include "winsys/ValueRange.h"

#include <cstddef>
#include <vector>

namespace commands {
struct Command;
}

namespace dialogs {

class ParameterDialog : public winsys::Dialog
{
protected:
    // 'command' is the command that asks for the values (0, or one without a row: every number
    // of the member's type is valid, and nothing is explained). 'named': the explanation
    // starts with the command's name, for a template that names no operation.
    ParameterDialog(int templateId, int command, bool named = false);

    // The range of the index-th value asked for; null without a row.
    const winsys::ValueRange* Range(std::size_t index) const;
    // Its default in the row; 0 without a row.
    double Default(std::size_t index) const;

    // Fills the edits, the explanation and the slider; once the window is up, the opener
    // learns the values shown, so that their preview shows before any key.
    bool OnInitDialog() override;

private:
    const commands::Command* m_command;
    bool m_named;
    std::vector<double> m_defaults;
    std::vector<winsys::ValueRange> m_ranges;
};

} // namespace dialogs
