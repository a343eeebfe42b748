#include "session/StepsRecipe.h"
#include "res/Translate.h"

#include "fileio/AtomicFile.h"
#include "fileio/PathText.h"
#include "recipe/RecipeFile.h"
#include "res/SystemErrors.h"
#include "session/Session.h"
#include "session/StepNumbers.h"
#include "session/Texts.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace session {
namespace {

// The opened file's path as a script run from another folder finds it: the program never
// changes its working folder, so a relative name given at start is resolved against it.
std::string AbsolutePath(const std::string& path)
{
    if (path.empty())
        return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

} // namespace

Outcome RecipeOf(const Session& session, recipe::Steps& steps)
{
    const auto& list = session.History().List();
    std::size_t current = session.History().Current();
    if (current == Steps::kNone)
        return Failure::Notice(res::Translate("messages", msg::kNotLoaded));
    const std::size_t open = OpenOf(list, current);
    steps = recipe::Steps();
    steps.opened = {AbsolutePath(list[open].path), list[open].width, list[open].height,
                    AbsolutePath(session.Reference().path)};
    for (std::size_t k = open + 1; k <= current; ++k) {
        const StepRecord& step = list[k];
        if (step.kind == StepKind::Command)
            steps.steps.push_back(
                recipe::CommandStep(*step.invocation.command, step.invocation.values));
        else if (step.fromDifference || step.fromOverlay)
            return Failure::Notice(
                StepName(list, k) + LV_TR("messages", "取的是") +
                (step.fromDifference ? LV_TR("messages", "差异图") : LV_TR("messages", "叠加图")) +
                LV_TR("messages", "，步骤文件和 Python 脚本无法重现它。"));
        else
            steps.steps.push_back(recipe::ResultAsSourceStep());
    }
    if (const std::optional<res::Fault> wrong = recipe::CheckSteps(steps.steps))
        return Failure::Notice(LV_TR("messages", "这些步骤无法写成步骤文件：") +
                               res::Sentence(*wrong));
    return std::nullopt;
}

Outcome RunSteps(Session& session, const std::vector<recipe::Step>& steps)
{
    if (!session.IsLoaded())
        return Failure::Notice(res::Translate("messages", msg::kNotLoaded));
    if (const std::optional<res::Fault> wrong = recipe::CheckSteps(steps))
        return Failure::Notice(res::Sentence(*wrong));
    std::vector<StepRecord> records;
    for (const recipe::Step& step : steps)
        records.push_back(step.kind == recipe::Step::Kind::Command
                              ? CommandStep({step.command, step.values}, -1)
                              : ResultAsSourceStep(step.taken == recipe::Taken::Difference,
                                                   step.taken == recipe::Taken::Overlay));
    std::size_t ran = 0;
    Outcome failure = session.RunSteps(records, &ran);
    if (failure && ran < records.size())
        failure->reason =
            res::Fill(LV_TR("messages", "%1无法执行：%2"),
                      {NumberedStepName(ran + 1, records[ran].Text()), failure->reason});
    return failure;
}

Outcome ReadRecipeFile(const std::string& path, recipe::Steps& steps)
{
    const std::string name =
        LV_TR("messages", "步骤文件“") + fileio::FileNameOf(path) + LV_TR("messages", "”");
    const recipe::RecipeText file = recipe::ReadRecipeText(path);
    if (file.notAFile)
        return Failure::Notice(LV_TR("messages", "无法读取") + name + LV_TR("messages", "：") +
                               res::Translate("messages", msg::kNotAFile) +
                               LV_TR("messages", "。"));
    if (!file.readable)
        return Failure::Error(
            LV_TR("messages", "无法读取") + name +
            (file.error ? LV_TR("messages", "：") + res::SystemReadErrorReason(file.error) : "") +
            LV_TR("messages", "。"));
    if (file.tooLarge)
        return Failure::Notice(name + LV_TR("messages", "大于 16 MB，不是步骤文件。"));
    const recipe::RecipeRead read = recipe::ReadRecipe(file.text);
    if (read.fault)
        return Failure::Notice(LV_TR("messages", "无法打开") + name + LV_TR("messages", "：") +
                               read.fault->Text());
    steps = read.steps;
    return std::nullopt;
}

Outcome WriteTextFile(const std::string& path, const std::string& text)
{
    return Attempt([&] { ReplaceFileAtomically(path, {text.begin(), text.end()}); });
}

} // namespace session
