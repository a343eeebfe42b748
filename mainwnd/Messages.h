// The main dialog's own texts.
#pragma once

namespace msg {

constexpr const char* kNotLoaded = "请先打开图片！";
constexpr const char* kNotLoadedCaption = "提示";
constexpr const char* kErrorCaption = "错误";

constexpr const char* kOpenFilter =
    "JPEG文件(*.jpg)|*.jpg|PNG文件(*.png)|*.png|bmp文件(*.bmp)|*.bmp||";
constexpr const char* kSaveFilter =
    "jpg file(*.jpg)|*.jpg|bmp file(*.bmp)|*.bmp|所有文件(*.*)|*.*||";
constexpr const char* kSaveTitle = "保存图像";

constexpr const char* kResultFile = "result.png";

// The readout beside the pointer over a pane.
constexpr const char* kReadoutSource = "原图";
constexpr const char* kReadoutResult = "结果";
constexpr const char* kReadoutSeparator = " · ";

} // namespace msg
