// Menu templates.
#include "res/TableLookup.h"
#include "res/Templates.h"
#include "res/resource.h"

#include <iterator>

namespace res {
namespace {

using T = MenuTag;

// clang-format off
const MenuEntry kMainMenu[] = {
    {T::Popup, "灰度图像处理", 0},
        {T::Item, "RGB转灰度", ID_RGB_TO_GRAY},
        {T::Item, "直方图均衡化", ID_HIST_EQUALIZE},
        {T::Popup, "灰度变换", 0},
            {T::Item, "线性变换", ID_LINEAR_TRANSFORM},
            {T::Popup, "非线性变换", 0},
                {T::Item, "对数变换", ID_LOG_TRANSFORM},
                {T::Item, "伽马变换", ID_GAMMA_TRANSFORM},
            {T::End, nullptr, 0},
        {T::End, nullptr, 0},
    {T::End, nullptr, 0},
    {T::Popup, "形态学处理", 0},
        {T::Item, "腐蚀", ID_EROSION},
        {T::Item, "膨胀", ID_DILATION},
    {T::End, nullptr, 0},
    {T::Popup, "图像分割", 0},
        {T::Popup, "阈值分割", 0},
            {T::Item, "固定阈值", ID_FIXED_THRESHOLD},
            {T::Item, "自适应阈值", ID_ADAPTIVE_THRESHOLD},
        {T::End, nullptr, 0},
        {T::Item, "区域生长", ID_REGION_GROWING},
        {T::Popup, "边界分割（边缘检测）", 0},
            {T::Item, "Sobel算子", ID_SOBEL},
            {T::Item, "Canny算子", ID_CANNY},
        {T::End, nullptr, 0},
    {T::End, nullptr, 0},
    {T::Popup, "图像滤波", 0},
        {T::Item, "均值滤波", ID_MEAN_FILTER},
        {T::Item, "中值滤波", ID_MEDIAN_FILTER},
        {T::Item, "高斯滤波", ID_GAUSSIAN_FILTER},
    {T::End, nullptr, 0},
    {T::Item, "边缘检测", 0},
};
// clang-format on

const MenuTemplate kMenus[] = {
    {IDR_MAIN_MENU, kMainMenu, std::size(kMainMenu)},
};

} // namespace

const MenuTemplate* FindMenu(int id)
{
    return FindEntry(kMenus, &MenuTemplate::id, id);
}

const char* MenuItemText(int command)
{
    if (command == 0)
        return "";
    for (const auto& m : kMenus)
        for (std::size_t i = 0; i < m.entryCount; ++i)
            if (m.entries[i].tag == MenuTag::Item && m.entries[i].command == command)
                return m.entries[i].text;
    return "";
}

} // namespace res
