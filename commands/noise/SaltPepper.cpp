// 椒盐噪声: a seeded share of the pixels made black or white.
#include "commands/Parts.h"

#include <opencv2/core.hpp>

namespace commands::operations {

// One uniform number a pixel from OpenCV's generator seeded with 'seed' (the script's
// cv2.setRNGSeed + cv2.randu makes the same numbers): below amount/2 pepper, from
// 1 − amount/2 on salt, all channels alike.
Command SaltPepper()
{
    using namespace parts;
    return {
        0, // numbered by the catalogue
        "salt_pepper",
        QT_TRANSLATE_NOOP("commands", "椒盐噪声"),
        {Real("amount", QT_TRANSLATE_NOOP("commands", "比例"), 0.05, 0.0, 1.0, false,
              RangeWording::RunIn),
         Seed()},
        QT_TRANSLATE_NOOP("commands", "约 比例/2 的像素变黑、比例/2 变白，其余不变；同一种子得到同"
                                      "样的噪声"),
        [](const cv::Mat& src, const Values& v) {
            cv::Mat draw(src.size(), CV_32F), pepper, salt;
            cv::RNG rng(static_cast<std::uint64_t>(v[1]));
            rng.fill(draw, cv::RNG::UNIFORM, 0.0, 1.0);
            cv::compare(draw, v[0] / 2, pepper, cv::CMP_LT);
            cv::compare(draw, 1 - v[0] / 2, salt, cv::CMP_GE);
            cv::Mat result = src.clone();
            result.setTo(cv::Scalar::all(0), pepper);
            result.setTo(cv::Scalar::all(255), salt);
            return result;
        },
        {QT_TRANSLATE_NOOP("commands", "更多")},
        QT_TRANSLATE_NOOP("commands",
                          "为去噪练习制作输入：随机选出一部分像素，一半变成纯黑（椒），一半变成纯白"
                          "（盐）。比例常用 0.01 到 0.2：0 不变，1 时每个像素都是黑或白。种子是任"
                          "意非负整数，同一种子在程序和脚本中得到完全相同的噪声，换一个种子得到另"
                          "一组噪声。观察：接着做中值滤波和均值滤波比较——中值滤波去除椒盐噪声而保"
                          "留边缘。"),
        R"(def salt_pepper(image, amount, seed):
    draw = np.empty(image.shape[:2], np.float32)
    cv2.setRNGSeed(seed)
    cv2.randu(draw, 0.0, 1.0)
    result = image.copy()
    result[cv2.compare(draw, amount / 2, cv2.CMP_LT) > 0] = 0
    result[cv2.compare(draw, 1 - amount / 2, cv2.CMP_GE) > 0] = 255
    return result
)"};
}

} // namespace commands::operations
