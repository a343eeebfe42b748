// The sentence of every fault code, in the interface's language: Chinese here, English in
// res_fault_english_tests (the same table, LANGUAGE=en set before main). The Chinese column is
// what the codec's, the file writer's and the session's messages always said.
#include "gate/Gate.h"
#include "gate/RefusalFault.h"
#include "res/Fault.h"
#include "res/Translate.h"
#include "session/Failure.h"
#include "session/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>

#include <opencv2/core.hpp>

namespace {

using res::Fault;
using res::FaultCode;

struct Case
{
    Fault fault;
    const char* chinese;
    const char* english;
};

Fault Write(Fault why)
{
    return Fault::Because(FaultCode::CannotWrite, {"a.png"}, std::move(why));
}

const Case kCases[] = {
    {Fault::System(ENOSPC), "磁盘空间不足", "no space left on the disk"},
    {{FaultCode::PngNoData},
     "没有可编码为 PNG 的图像数据。",
     "There is no picture data to encode as PNG."},
    {{FaultCode::PngTooLarge},
     "图像过大，无法编码为 PNG。",
     "The picture is too large to encode as PNG."},
    {Write(Fault::System(ENOSPC)), "无法写入文件 a.png：磁盘空间不足",
     "cannot write the file a.png: no space left on the disk"},
    {Write({FaultCode::ForeignLink, {"/tmp/x", "mallory"}}),
     "无法写入文件 a.png：“/tmp/x”是用户 mallory "
     "在多人共用的文件夹中建立的符号链接，为安全起见不沿它写入",
     "cannot write the file a.png: “/tmp/x” is a symbolic link made by user mallory in a shared "
     "folder; for safety nothing is written through it"},
    {Fault::Because(FaultCode::CannotCreateInFolder, {"b.png"}, {FaultCode::FolderRemoved}),
     "无法在目标文件夹中创建文件 b.png：文件夹已被删除",
     "cannot make a file in the target folder b.png: the folder has been deleted"},
    {Fault::Because(FaultCode::OfFile, {"c.png"},
                    Fault::Because(FaultCode::NotConfirmedOnDisk, {}, Fault::System(ENOSPC))),
     "c.png：文件已写入，但无法确认它已存入磁盘（磁盘空间不足）",
     "c.png: the file was written, but it cannot be confirmed to be on disk (no space left on "
     "the disk)"},
    {Fault::Because(FaultCode::RecipeAtField, {"3", "steps[1].values"},
                    {FaultCode::RecipeWrongType, {"object", "array"}}),
     "步骤文件第 3 行，字段“steps[1].values”：应是对象，却是数组。",
     "Recipe line 3, field “steps[1].values”: It must be an object, but is an array."},
    {Fault::Because(FaultCode::RecipeAtLine, {"1"}, {FaultCode::RecipeNotJson}),
     "步骤文件第 1 行：这不是有效的 JSON 文本。", "Recipe line 1: This is no valid JSON text."},
    {{FaultCode::RecipeVersion, {"2", "1"}},
     "不支持的版本 2：本程序读取版本 1 的步骤文件。",
     "Unsupported version 2: this program reads recipes of version 1."},
    {{FaultCode::RecipeTooDeep, {"64"}},
     "嵌套超过 64 层的上限。",
     "Nested deeper than the limit of 64 levels."},
    // The batch's lines on stderr, each one whole sentence.
    {Fault::Because(FaultCode::CannotProcess, {"a.png"},
                    Fault::Because(FaultCode::StepFailed, {"2"}, {FaultCode::NotAPicture})),
     "lumivex：无法处理 a.png：第 2 步失败：它不是受支持的 JPEG、PNG 或 BMP 图片。",
     "lumivex: cannot process a.png: step 2 failed: it is no supported JPEG, PNG or BMP picture."},
    {Fault::Because(FaultCode::ProgramSays, {},
                    Fault::Because(FaultCode::RecipeUnreadable, {"r.json"},
                                   {FaultCode::ReadError, {}, ENOENT})),
     "lumivex：无法读取步骤文件 r.json：文件不存在。",
     "lumivex: Cannot read the recipe r.json: the file does not exist."},
    {{FaultCode::OptionTwice, {"jobs"}},
     "选项“--jobs”只能给出一次。",
     "The option “--jobs” can be given only once."},
    // An argument that looks like a placeholder stays as it is.
    {Fault::Because(FaultCode::CannotReplace, {"%2.png"}, Fault::System(ENOSPC)),
     "无法替换文件 %2.png：磁盘空间不足",
     "cannot replace the file %2.png: no space left on the disk"},
};

const char* Expected(const Case& c)
{
    return res::EnglishInterface() ? c.english : c.chinese;
}

TEST(FaultSentence, EveryCodeReadsWholeInTheInterfacesLanguage)
{
    for (const Case& c : kCases) {
        EXPECT_EQ(res::Sentence(c.fault), Expected(c));
        EXPECT_STREQ(res::FaultError(c.fault).what(), Expected(c));
    }
}

// A code added without its template would give an empty message box.
TEST(FaultSentence, EveryCodeHasATemplate)
{
    const auto markers = {FaultCode::ValuesBegin, FaultCode::ValuesEnd,  FaultCode::SessionBegin,
                          FaultCode::SessionEnd,  FaultCode::BatchBegin, FaultCode::BatchEnd};
    for (int i = 0; i < int(FaultCode::BatchEnd); ++i) {
        const FaultCode code = FaultCode(i);
        if (std::find(markers.begin(), markers.end(), code) != markers.end())
            continue;
        const Fault fault(code, {"a", "b", "c"}, ENOENT);
        EXPECT_FALSE(res::Sentence(fault).empty()) << "code " << i;
    }
}

TEST(FaultSentence, TheSessionReportsTheSentenceAndTheErrno)
{
    for (const Case& c : kCases) {
        const session::Outcome outcome = session::Attempt([&c] { throw res::FaultError(c.fault); });
        ASSERT_TRUE(outcome);
        EXPECT_EQ(res::Sentence(outcome->fault), Expected(c));
        EXPECT_EQ(outcome->kind, session::Failure::Kind::Error);
        EXPECT_EQ(outcome->code, c.fault.errnoValue);
    }
    EXPECT_EQ(kCases[3].fault.errnoValue, ENOSPC); // the cause's errno travels up
    const session::Outcome refused =
        session::Attempt([] { throw res::RefusalError(kCases[1].fault); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(res::Sentence(refused->fault), Expected(kCases[1]));
}

// Failures the session composes, worded as they were when the session joined their pieces
// itself: the prefix and the inner sentence (with its full stop) in one template.
struct Composed
{
    const char* what;
    std::function<session::Failure()> failure;
    const char* chinese;
    const char* english;
};

session::Failure Thrown(const std::function<void()>& work, session::Refused refused)
{
    const session::Outcome outcome = session::Attempt(work, refused);
    return outcome ? *outcome : session::Failure();
}

const Composed kComposed[] = {
    {"OpenCV's refusal behind a step",
     [] {
         return Thrown([] { throw cv::Exception(cv::Error::StsBadArg, "", "", "", 0); },
                       session::Refused::PictureOrValues)
             .Within(FaultCode::StepCannotRun, {"第 2 步“伽马变换 γ = 0.6”"});
     },
     "第 2 步“伽马变换 γ = 0.6”无法执行：图像处理库拒绝了这幅图像或所给的参数。",
     "Cannot run 第 2 步“伽马变换 γ = 0.6”: The image library refused this picture or the values "
     "given."},
    {"out of memory behind a view, behind a command",
     [] {
         session::Failure failure =
             Thrown([] { throw std::bad_alloc(); }, session::Refused::Picture)
                 .Within(FaultCode::CannotShowDifference);
         failure.fault = Fault::Because(FaultCode::CommandFailed, {"伽马变换"}, failure.fault);
         return failure;
     },
     "“伽马变换”处理失败：无法显示差异：内存不足。",
     "“伽马变换” failed: Cannot show the difference: Memory is short."},
    {"the gate's refusal of an empty file",
     [] {
         session::Session session;
         return *session
                     .Open([] { return gate::Inspect({}); }, session::Origin::File, "empty.png",
                           "“empty.png”")
                     .problem;
     },
     "无法打开“empty.png”：文件是空的。", "Cannot open “empty.png”: the file is empty."},
    {"the gate's refusal of a picture too large, as the reference",
     [] {
         gate::Verdict verdict;
         verdict.refusal = gate::Refusal::TooManyPixels;
         verdict.size = {30000, 20000};
         return session::Failure::Error(Fault::Because(FaultCode::ReferenceCannotOpen, {"big.png"},
                                                       gate::RefusalFault(verdict)));
     },
     "无法打开参考图“big.png”：图片的尺寸为 30000 × 20000，超过了 200 百万像素的上限。",
     "Cannot open the reference “big.png”: the picture's size is 30000 × 20000, beyond the limit "
     "of 200 megapixels."},
};

TEST(FaultSentence, ComposedFailuresReadAsTheyAlwaysDid)
{
    EXPECT_TRUE(kComposed[1].failure().outOfMemory) << "the memory kept through the wrapping";
    for (const Composed& c : kComposed) {
        const session::Failure failure = c.failure();
        EXPECT_EQ(res::Sentence(failure.fault), res::EnglishInterface() ? c.english : c.chinese)
            << c.what;
    }
}

} // namespace
