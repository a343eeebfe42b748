// The fifteen processing commands as test data: number, defaults, values a user might type,
// and the operation they must end in.
#pragma once

#include "imaging/ImageProcessor.h"

#include <functional>
#include <ostream>
#include <vector>

#include <opencv2/core.hpp>

namespace winsys {
class Dialog;
}

struct CommandCase
{
    const char* name;
    int id;
    std::vector<double> defaults; // the values the dialog shows; empty without a dialog
    std::vector<double> typed;    // what the test types into the dialog
    std::function<cv::Mat(ImageProcessor&, cv::Mat, const std::vector<double>&)> run;
    // The result of the command when its dialog's values are 'values' (fixed ones without a
    // dialog).
    cv::Mat Expected(cv::Mat source, const std::vector<double>& values) const
    {
        ImageProcessor processor;
        return run(processor, source, values);
    }
    bool HasDialog() const { return !defaults.empty(); }
};

inline std::ostream& operator<<(std::ostream& out, const CommandCase& c)
{
    return out << c.name;
}

const std::vector<CommandCase>& AllCommands();
std::vector<CommandCase> CommandsWithDialogs();

// The dialog's value members, in their exchange order, and their replacement.
std::vector<double> DialogValues(winsys::Dialog& dlg);
void SetDialogValues(winsys::Dialog& dlg, const std::vector<double>& values);
