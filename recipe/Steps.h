// A notebook's steps as data: the opened picture, then each command with its values or a
// "result as source". The same list makes the recipe file, the Python script and the batch.
#pragma once

#include "commands/CommandTable.h"
#include "res/Fault.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <opencv2/core.hpp>

namespace recipe {

// The picture the steps start from, as the open found it.
struct Opened
{
    Opened() = default;
    // The reference is optional, so that the opened file alone stays a short list.
    Opened(std::string file, int pictureWidth, int pictureHeight, std::string referenceFile = {})
        : path(std::move(file)), width(pictureWidth), height(pictureHeight),
          reference(std::move(referenceFile))
    {
    }

    std::string path; // the file's path as opened; empty for a picture from elsewhere
    int width = 0;
    int height = 0;
    std::string reference; // the reference picture the figures compare with; empty: none
};

// What a "result as source" takes: the result, or a view of it.
enum class Taken
{
    Result,
    Difference, // |result − source|, stretched
    Overlay     // a binary result's white pixels tinted red over the source
};

struct Step
{
    enum class Kind
    {
        Command,       // a command of the table on the current source
        ResultAsSource // the current result becomes the source
    };
    Kind kind = Kind::Command;
    const commands::Command* command = nullptr; // for Kind::Command
    commands::Values values;                    // one a parameter, in the row's order
    Taken taken = Taken::Result;                // for Kind::ResultAsSource; a recipe's: Result
};

Step CommandStep(const commands::Command& command, commands::Values values);
Step ResultAsSourceStep(Taken taken = Taken::Result);

// The key a step has in recipes and file names: the command's, or "result_as_source".
const char* KeyOf(const Step& step);
extern const char* const kResultAsSourceKey;
extern const char* const kResultAsSourceText; // "结果作为原图"

struct Steps
{
    Opened opened;
    std::vector<Step> steps;
};

// Nothing when the steps can run in this order on any picture: each command's values in
// range, no "result as source" before a result. Otherwise the fault, naming the step (1 is
// the first after the open).
std::optional<res::Fault> CheckSteps(const std::vector<Step>& steps);

// A result as the commands take a source, as the window's "result as source" makes it:
// grey repeated in three channels, colour unchanged.
cv::Mat AsSource(const cv::Mat& result);

// Called after each command step with its 1-based number and its result.
using StepResult = std::function<void(std::size_t number, const Step& step, const cv::Mat&)>;

// Runs checked steps on a colour (BGR, 8-bit) picture and returns the last result (the
// source itself when no command ran), each step through ReplayStep (recipe/Replay.h, where it is
// defined). Throws as the operations do.
cv::Mat Run(const cv::Mat& source, const std::vector<Step>& steps,
            const StepResult& afterEach = {});

} // namespace recipe
