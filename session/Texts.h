// The session's own captions: the names of the opened picture and the result, the panes'
// captions and the readout. Its failures are res::Fault codes.
#pragma once

#include "res/Translate.h"
#include <string>

namespace session {
namespace msg {

constexpr const char* kResultFile = "result.png";

// Where the opened picture came from when not from a file.
constexpr const char* kClipboardName = LV_TR_NOOP("messages", "剪贴板");
constexpr const char* kResultName = LV_TR_NOOP("messages", "结果");
// The opened picture's name when it is a result taken with the command that made it.
constexpr const char* kResultOfName = LV_TR_NOOP("messages", "结果：%1");
// After the left pane's name when the file ends before the picture does.
constexpr const char* kCutShortMark = LV_TR_NOOP("messages", "（文件不完整）");
// After the left pane's name when the pane blends a transparent picture: the commands work on
// its colours alone.
constexpr const char* kTransparentMark = LV_TR_NOOP("messages", "（含透明区域，处理时不计透明度）");

// The readout beside the pointer over a pane.
constexpr const char* kReadoutSource = LV_TR_NOOP("messages", "原图");
constexpr const char* kReadoutResult = LV_TR_NOOP("messages", "结果");
constexpr const char* kReadoutGrey = LV_TR_NOOP("messages", "灰度");
constexpr const char* kReadoutSeparator = LV_TR_NOOP("messages", " · ");
constexpr const char* kReadoutDifference = LV_TR_NOOP("messages", "差异");

// The right pane's caption and its difference view.
constexpr const char* kPreviousResult = LV_TR_NOOP("messages", "上一张图片的结果");
// Before the command's name in the right pane's caption while its dialog previews a value.
constexpr const char* kPreviewCaption = LV_TR_NOOP("messages", "预览：");
// The caption when the dialog's values could not be previewed: the command, and why without
// its full stop.
constexpr const char* kPreviewFailedCaption = LV_TR_NOOP("messages", "预览：%1（无法预览：%2）");
constexpr const char* kFullStop = LV_TR_NOOP("messages", "。");
// Before the command's name while the right pane shows its binary result over the source.
constexpr const char* kOverlayCaption = LV_TR_NOOP("messages", "叠加到原图：");

inline std::string DifferenceCaption(const std::string& command, int largest)
{
    const std::string what =
        LV_TR("messages", "差异：|") + command + LV_TR("messages", " − 原图|，");
    return largest == 0 ? what + LV_TR("messages", "处处相同（全黑）")
                        : what + LV_TR("messages", "最大差异 ") + std::to_string(largest) +
                              LV_TR("messages", " 显示为白色");
}

} // namespace msg
} // namespace session
