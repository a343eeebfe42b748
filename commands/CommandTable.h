// The catalogue of the processing operations, each described once in its own file (under
// commands/<family>/): its text, command id, menu place, the values it takes (name, label,
// default, range, step), what it computes in one line, a help text, the operation it runs and
// its Python form. The menus, dialogs, command flow, preview, captions, notebook, recipes and
// scripts all read these rows; nothing else holds an operation's defaults or ranges.
#pragma once

#include "res/Fault.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <opencv2/core.hpp>

namespace commands {

// How a value outside its range is told the range: after the label ("σ 必须是…"), or, for a
// one-letter label that would read as a word, naming it a value ("参数 n 必须是…"), or with
// a label that is a word itself run into the sentence ("比例必须是…").
enum class RangeWording
{
    AfterLabel,
    NamedValue,
    RunIn
};

// One value a command takes.
struct Parameter
{
    const char* key;   // its name in recipes and scripts: "gamma"
    const char* label; // as captions and dialogs show it: "γ"
    double defaultValue;
    double minimum; // inclusive, unless minimumExclusive
    double maximum; // inclusive
    bool minimumExclusive;
    bool integer;
    bool oddOnly; // kernel and block sizes
    double step;  // what Up/Down add: 1 for whole numbers, 0.1 otherwise
    // The menu's command runs with the default without asking; only the notebook edits it.
    bool fixed;
    RangeWording wording; // how a value outside the range is told the range
    // The values a user usually tries, which a slider spans; both 0: as the range. Values
    // outside it are still taken.
    double usualMinimum = 0.0;
    double usualMaximum = 0.0;
};

// A command's values, in the order of its row's parameters.
using Values = std::vector<double>;

struct Command
{
    int id;           // the menu's command id, ID_GAMMA_TRANSFORM
    const char* key;  // its name in recipes and scripts: "gamma"
    const char* text; // the menu's text: "伽马变换"
    std::vector<Parameter> parameters;
    // What it computes and what the values do, one line: "s = 255·(r/255)^γ；γ < 1 变亮…"
    const char* formula;
    // The operation on a colour (BGR, 8-bit) picture: a new picture, the source untouched.
    cv::Mat (*run)(const cv::Mat& source, const Values& values);
    // The popups that lead to its menu item, from the menu bar: {"灰度图像处理", "灰度变换"}.
    std::vector<const char*> menu = {};
    // A few sentences: what it computes, each value's usual range and extremes, what to look
    // for in the result.
    const char* help = "";
    // Its Python form: the definition of the script's function named as the key, which takes
    // the source picture and the values in the row's order.
    const char* python = "";
    // The script's shared functions that definition calls ("grey", "morphology"…).
    std::vector<const char*> pythonNeeds = {};
    // How captions name it with its values; null: the labels with their values.
    std::string (*describe)(const Command& command, const Values& values) = nullptr;
    // A value the operation chooses itself from the source (大津阈值's t), which captions show
    // after the text ("大津阈值 t = 107"); null when it chooses none.
    double (*chosen)(const cv::Mat& source, const Values& values) = nullptr;
    const char* chosenLabel = "";
    // Its results are black-and-white masks (white 255, black 0 only): the notebook, the
    // script and the report give their white share, the comparison window draws them as such.
    bool makesMask = false;
};

// Every operation: the fifteen of the menus first, in their menu order, then the others.
const std::vector<Command>& Table();
// Null when no command has that id or key.
const Command* FindById(int id);
const Command* FindByKey(std::string_view key);

Values Defaults(const Command& command);
// Nothing when every value lies in its parameter's range (and the count is right); otherwise
// the fault of the first value that does not.
std::optional<res::Fault> CheckValues(const Command& command, const Values& values);
// Nothing when the value lies in the range; otherwise RangeFault.
std::optional<res::Fault> CheckValue(const Parameter& parameter, double value);
// The fault a value outside the range gets; its sentence states the values the parameter
// takes: "参数 n 必须是 0 到 10000 之间的整数。"
res::Fault RangeFault(const Parameter& parameter);
// The command with all its values as captions and the notebook show it: "伽马变换 γ = 0.6",
// "高斯滤波 5×5 σ = 2" (Canny's aperture only where it is not the usual 3).
std::string Describe(const Command& command, const Values& values);
// The same, with the value the operation chose from this source where it chooses one.
std::string Describe(const Command& command, const Values& values, const cv::Mat& source);
// That value as Describe appends it (" t = 107"); empty where the operation chooses none.
std::string DescribeChosen(const Command& command, const Values& values, const cv::Mat& source);
// A value as the captions write it: whole numbers without a point, others with up to six
// significant digits ("0.6", "1e+10").
std::string FormatValue(double value);

} // namespace commands
