#include "batch/OpenForBatch.h"
#include "res/Translate.h"

#include "gate/PictureFile.h"
#include "session/ColourDecode.h"
#include "gate/RefusalFault.h"
#include "res/Fault.h"

#include <cstdint>

namespace batch {

gate::Verdict ReadThroughGate(const std::string& path, std::string& reason)
{
    gate::Verdict verdict = gate::ReadPicture(path);
    if (!verdict.Accepted())
        reason = res::Sentence(gate::RefusalFault(verdict));
    return verdict;
}

cv::Mat DecodeForOperations(const gate::Verdict& verdict, std::string& reason)
{
    cv::Mat image = session::DecodeColourImage(verdict.bytes);
    if (image.empty()) {
        reason = LV_TR("messages", "文件已损坏，或内存不足，图像处理库无法解码它");
        return image;
    }
    if (std::uint64_t(image.cols) * std::uint64_t(image.rows) > gate::kMaxPixels) {
        reason = LV_TR("messages", "解码后的图片超过了 ") +
                 std::to_string(gate::kMaxPixels / 1000000) + LV_TR("messages", " 百万像素的上限");
        return cv::Mat();
    }
    return image;
}

} // namespace batch
