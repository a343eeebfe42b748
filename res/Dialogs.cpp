// Dialog templates and their layout data.
#include "res/TableLookup.h"
#include "res/Templates.h"
#include "res/resource.h"

#include <iterator>

namespace res {
namespace {

using K = ControlKind;

const ControlTemplate kMainDialog[] = {
    {K::BlackFrame, IDC_PICTURE_SRC, "", 75, 7, 251, 219},
    {K::BlackFrame, IDC_PICTURE_DST, "", 350, 7, 251, 219},
    {K::PushButton, IDC_BTN_OPEN, "打开图片", 16, 52, 50, 29},
    {K::PushButton, IDC_BTN_SAVE, "保存图片", 16, 147, 50, 33},
    {K::PushButton, IDC_BTN_HIST_SRC, "显示灰度直方图", 154, 231, 84, 14},
    {K::PushButton, IDC_BTN_HIST_DST, "显示灰度直方图", 438, 231, 84, 14},
};

const ControlTemplate kLinearTransform[] = {
    {K::DefPushButton, IDOK, "确定", 135, 103, 50, 14},
    {K::Label, IDC_STATIC, "k = ", 97, 41, 14, 8},
    {K::Label, IDC_STATIC, "b = ", 97, 70, 15, 8},
    {K::Edit, IDC_EDIT_PARAM1, "", 129, 39, 79, 14},
    {K::Edit, IDC_EDIT_PARAM2, "", 129, 69, 79, 14},
};

const ControlTemplate kLogTransform[] = {
    {K::DefPushButton, IDOK, "确定", 129, 121, 50, 14},
    {K::Label, IDC_STATIC, "c = ", 84, 78, 22, 16},
    {K::Edit, IDC_EDIT_PARAM1, "", 130, 77, 88, 14},
};

const ControlTemplate kGammaTransform[] = {
    {K::DefPushButton, IDOK, "确定", 131, 121, 50, 14},
    {K::Label, IDC_STATIC, "gamma = ", 84, 73, 45, 12},
    {K::Edit, IDC_EDIT_PARAM1, "", 150, 72, 77, 14},
};

const ControlTemplate kParameterInput[] = {
    {K::DefPushButton, IDOK, "确定", 129, 135, 50, 14},
    {K::Label, IDC_STATIC, "参数 = ", 89, 82, 35, 8},
    {K::Edit, IDC_EDIT_PARAM1, "", 149, 79, 90, 14},
};

const DialogTemplate kDialogs[] = {
    {IDD_MAIN_DIALOG, "Lumivex", 608, 252, true, true, IDR_MAIN_MENU, {9, 0}, kMainDialog,
     std::size(kMainDialog)},
    {IDD_LINEAR_TRANSFORM, "灰度线性变换", 310, 145, false, false, 0, {8, 400}, kLinearTransform,
     std::size(kLinearTransform)},
    {IDD_LOG_TRANSFORM, "灰度对数变换", 310, 176, false, false, 0, {8, 400}, kLogTransform,
     std::size(kLogTransform)},
    {IDD_GAMMA_TRANSFORM, "灰度伽马变换", 310, 176, false, false, 0, {8, 400}, kGammaTransform,
     std::size(kGammaTransform)},
    {IDD_PARAMETER_INPUT, "参数输入", 310, 176, false, false, 0, {8, 400}, kParameterInput,
     std::size(kParameterInput)},
};

// Move x, move y, size x, size y, in percent of the change of the client size.
const LayoutEntry kMainLayout[] = {
    {IDC_PICTURE_SRC, 0, 0, 40, 100},  {IDC_PICTURE_DST, 60, 0, 40, 100},
    {IDC_BTN_OPEN, 0, 0, 0, 0},        {IDC_BTN_SAVE, 0, 0, 0, 0},
    {IDC_BTN_HIST_SRC, 20, 100, 0, 0}, {IDC_BTN_HIST_DST, 80, 100, 0, 0},
};

const DialogLayout kLayouts[] = {
    {IDD_MAIN_DIALOG, kMainLayout, std::size(kMainLayout)},
};

} // namespace

const DialogTemplate* FindDialog(int id)
{
    return FindEntry(kDialogs, &DialogTemplate::id, id);
}

const DialogLayout* FindLayout(int dialogId)
{
    return FindEntry(kLayouts, &DialogLayout::dialogId, dialogId);
}

} // namespace res
