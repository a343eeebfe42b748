// The keyboard shortcuts of the main window: the common keys for opening and saving, sent as
// the buttons' own numbers so they run the same handlers.
#include "Templates.h"
#include "resource.h"

#include <iterator>

namespace res {
namespace {

const AcceleratorEntry kMainAccelerators[] = {
    {"Ctrl+O", IDC_BTN_OPEN},
    {"Ctrl+S", IDC_BTN_SAVE},
};

const AcceleratorTable kAccelerators[] = {
    {IDD_MAIN_DIALOG, kMainAccelerators, std::size(kMainAccelerators)},
};

} // namespace

const AcceleratorTable* FindAccelerators(int dialogId)
{
    for (const auto& a : kAccelerators)
        if (a.dialogId == dialogId)
            return &a;
    return nullptr;
}

} // namespace res
