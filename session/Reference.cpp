#include "session/Reference.h"

#include "fileio/PathText.h"
#include "gate/PictureFile.h"
#include "imaging/GreyStatistics.h"
#include "res/Translate.h"
#include "session/Failure.h"
#include "gate/RefusalFault.h"
#include "res/Fault.h"
#include "session/OpenDecoders.h"

namespace session {
namespace {

std::string SizeText(const cv::Size& size)
{
    return std::to_string(size.width) + LV_TR("messages", "×") + std::to_string(size.height);
}

std::string Subject(const std::string& path)
{
    return res::Fill(LV_TR("messages", "参考图“%1”"), {fileio::FileNameOf(path)});
}

std::string SizeProblem(const std::string& path, const cv::Size& reference, const cv::Size& source)
{
    return res::Fill(
        LV_TR("messages", "%1的尺寸（%2）与源图像（%3）不同，无法比较。请选择同样大小的图片。"),
        {Subject(path), SizeText(reference), SizeText(source)});
}

// Whether the header's size can decode to the source's: a JPEG may turn by its orientation.
bool HeaderMayFit(const gate::Verdict& verdict, const cv::Size& source)
{
    const cv::Size header(int(verdict.size.width), int(verdict.size.height));
    const cv::Size turned(header.height, header.width);
    return header == source || (verdict.format == gate::Format::Jpeg && turned == source);
}

// The pixels as an open decodes them, if they can have the size asked for (none: any). The
// size is judged from the header first, so that a large picture of another size costs no
// decode.
cv::Mat Decode(const std::string& path, const cv::Size& size, const Runner& run,
               std::string& problem)
{
    const gate::Verdict verdict = gate::ReadPicture(path);
    if (!verdict.Accepted()) {
        problem = res::Fill(LV_TR("messages", "无法打开%1：%2。"),
                            {Subject(path), res::Sentence(gate::RefusalFault(verdict))});
        return {};
    }
    if (!size.empty() && !HeaderMayFit(verdict, size)) {
        problem =
            SizeProblem(path, cv::Size(int(verdict.size.width), int(verdict.size.height)), size);
        return {};
    }
    DecodedFile file = DecodeBoth(verdict.bytes, run, false);
    if (file.tooLarge)
        problem = res::Fill(LV_TR("messages", "%1的尺寸过大，无法打开。"), {Subject(path)});
    else if (file.image.empty())
        problem = res::Fill(
            LV_TR("messages", "无法读取%1：文件已损坏，或不是受支持的 JPEG、PNG、BMP 图像。"),
            {Subject(path)});
    else if (!size.empty() && file.image.size() != size)
        problem = SizeProblem(path, file.image.size(), size);
    return problem.empty() ? static_cast<const cv::Mat&>(file.image) : cv::Mat();
}

} // namespace

std::string ReadReference(const std::string& path, const cv::Size& size, const Runner& run,
                          ReferencePicture& reference)
{
    std::string problem;
    try {
        const cv::Mat pixels = Decode(path, size, run, problem);
        if (problem.empty())
            reference = {path, imaging::GreyLevelsOf(pixels).clone()};
    } catch (...) {
        problem = res::Fill(LV_TR("messages", "无法读取%1：%2"),
                            {Subject(path), CurrentFailure().reason});
    }
    return problem;
}

} // namespace session
