// The session's, the gate's and the pictures' faults in words.
#include "res/FaultTemplates.h"

#include "res/Fault.h"
#include "res/Translate.h"

namespace res {

const char* SessionTemplate(FaultCode code)
{
    switch (code) {
    case FaultCode::NotARegularFile:
        return LV_TR_NOOP("messages", "这不是一个普通文件");
    case FaultCode::KernelFile:
        return LV_TR_NOOP("messages", "这不是可以读取的普通文件，而是系统内核提供的虚拟文件");
    case FaultCode::FileTooLarge:
        return LV_TR_NOOP("messages", "文件大于 %1 MB 的上限");
    case FaultCode::FileEmpty:
        return LV_TR_NOOP("messages", "文件是空的");
    case FaultCode::NotAPicture:
        return LV_TR_NOOP("messages", "它不是受支持的 JPEG、PNG 或 BMP 图片");
    case FaultCode::BadPictureHeader:
        return LV_TR_NOOP("messages", "文件头已损坏，读不出图片的尺寸");
    case FaultCode::TooManyPixels:
        return LV_TR_NOOP("messages", "图片的尺寸为 %1 × %2，超过了 %3 百万像素的上限");
    case FaultCode::TooManyScans:
        return LV_TR_NOOP(
            "messages", "这幅 JPEG 图片的扫描次数超过了 %1 次的上限（普通的渐进式图片约有 10 次）");
    case FaultCode::TooManySegments:
        return LV_TR_NOOP("messages",
                          "这幅 JPEG 图片的标记段超过了 %1 个的上限（普通照片不到 100 个）");
    default:
        return nullptr;
    }
}

} // namespace res
