// Commands with their values as captions, the notebook and reports name them.
#include "commands/CommandTable.h"

#include "res/Translate.h"

namespace commands {

// The menu's fixed values are named too, briefly, as a report names them (each operation's
// own describe: "均值滤波 5×5", "Canny算子 50/150"); the typed ones as "γ = 0.6".
std::string Describe(const Command& command, const Values& values)
{
    std::string text = command.text;
    if (values.size() != command.parameters.size()) // a wrong count is named by CheckValues
        return text;
    if (command.describe)
        return command.describe(command, values);
    const char* separator = " ";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += i == 0 ? std::string(separator) : res::Translate("commands", separator);
        text += std::string(command.parameters[i].label) + " = " + FormatValue(values[i]);
        separator = LV_TR_NOOP("commands", "，");
    }
    return text;
}

std::string DescribeChosen(const Command& command, const Values& values, const cv::Mat& source)
{
    if (!command.chosen || source.empty() || values.size() != command.parameters.size())
        return {};
    return std::string(" ") + command.chosenLabel + " = " +
           FormatValue(command.chosen(source, values));
}

std::string Describe(const Command& command, const Values& values, const cv::Mat& source)
{
    return Describe(command, values) + DescribeChosen(command, values, source);
}

} // namespace commands
