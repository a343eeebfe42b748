#include "dialogs/ParameterRanges.h"

#include "res/resource.h"

#include <limits>

namespace dialogs {
namespace {

struct CommandRange
{
    int command;
    int editId;
    winsys::ValueRange range;
};

// n: from 0 (the grey image unchanged). Up to 10000: for every picture up to 10001 pixels on
// its longer side the window then covers the whole picture, so a wider one changes nothing,
// while on the largest pictures the time grows with n to minutes.
// t and the growth threshold: grey levels; any lower or higher value gives the result of 0
// or 255 (or, for t below 0, an all-white picture, which is no segmentation).
// gamma: the power law needs an exponent above 0; at 0 every pixel is white, below 0 every
// pixel but black ones. Any finite value above 0 is valid.
const CommandRange kRanges[] = {
    {ID_EROSION, IDC_EDIT_PARAM1, {0, 10000, true, "参数 n 必须是 0 到 10000 之间的整数。"}},
    {ID_DILATION, IDC_EDIT_PARAM1, {0, 10000, true, "参数 n 必须是 0 到 10000 之间的整数。"}},
    {ID_FIXED_THRESHOLD, IDC_EDIT_PARAM1, {0, 255, true, "参数 t 必须是 0 到 255 之间的整数。"}},
    {ID_REGION_GROWING, IDC_EDIT_PARAM1, {0, 255, true, "生长阈值必须是 0 到 255 之间的整数。"}},
    {ID_GAMMA_TRANSFORM,
     IDC_EDIT_PARAM1,
     {0, std::numeric_limits<double>::max(), false, "参数 gamma 必须是大于 0 的数。"}},
};

} // namespace

const winsys::ValueRange* ParameterRange(int command, int editId)
{
    for (const CommandRange& entry : kRanges)
        if (entry.command == command && entry.editId == editId)
            return &entry.range;
    return nullptr;
}

} // namespace dialogs
