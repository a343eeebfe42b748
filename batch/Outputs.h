// Where each file's results go, decided for all files before any is processed: names that
// no two files share, and never the path of an input.
#pragma once

#include "recipe/Steps.h"
#include "res/Fault.h"

#include <optional>
#include <string>
#include <vector>

namespace batch {

struct FileOutputs
{
    std::string final;                 // DIR/<name>.png
    std::vector<std::string> steps;    // DIR/<name>.<k>.<command>.png, one a command step
    std::optional<res::Fault> refusal; // set when this file must not be written
};

// "花.jpg" → "花"; a name with no dot but the first keeps it.
std::string StemOf(const std::string& path);

// The outputs of one input in the folder, with each command step's when 'allSteps'.
FileOutputs OutputsOf(const std::string& input, const std::string& folder,
                      const std::vector<recipe::Step>& steps, bool allSteps);

// The outputs of each input, in the inputs' order. A file whose output would have the name
// of an earlier file's output, or would be an input (the same file, also through a link), is
// refused.
std::vector<FileOutputs> PlanOutputs(const std::vector<std::string>& inputs,
                                     const std::string& folder,
                                     const std::vector<recipe::Step>& steps, bool allSteps);

} // namespace batch
