// The recipe file: the steps as JSON, to save and to run again on other pictures.
//
//   {
//     "version": 1,
//     "source": {"file": "花.jpg", "width": 1600, "height": 1200, "reference": "花-原图.png"},
//     "steps": [
//       {"command": "gamma", "values": {"gamma": 0.6}},
//       {"command": "result_as_source"},
//       {"command": "threshold", "values": {"t": 128}}
//     ]
//   }
//
// "source" is optional and only informs (its "reference", also optional, names the picture the
// figures compare with); every value of a command must be given.
#pragma once

#include "recipe/Steps.h"
#include "res/Fault.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace recipe {

constexpr int kRecipeVersion = 1;

// What is wrong with a recipe and where: the line (from 1) and the field
// ("steps[2].values.gamma", steps counted from 1; empty for the whole file).
struct RecipeFault
{
    RecipeFault(int line, std::string field, res::Fault why);

    int line = 0;
    std::string field;
    res::Fault fault; // the whole fault: line, field and why

    // Why, as the user reads it, without the line and field.
    std::string Reason() const;

    // "步骤文件第 5 行，字段“steps[2].values.n”：参数 n 必须是 0 到 10000 之间的整数。"
    std::string Text() const;
};

struct RecipeRead
{
    Steps steps;
    std::optional<RecipeFault> fault; // set when the text is no valid recipe
};

std::string WriteRecipe(const Steps& steps);
RecipeRead ReadRecipe(const std::string& text);

// A recipe file's text, read whole but for a file larger than any recipe (a recipe of many
// steps has a few KB): the window and the batch read recipes alike and word the outcome each
// their own way.
// A named pipe, a device or a socket is refused before it is read, so that no read waits for a
// writer; a folder is unreadable with EISDIR.
struct RecipeText
{
    static constexpr std::size_t kLargest = 16u << 20; // 16 MB
    std::string text;
    bool readable = false; // false: 'error' says why (errno, or 0 when the system said nothing)
    int error = 0;
    bool notAFile = false; // not readable: no ordinary file
    bool tooLarge = false; // readable, but more than kLargest bytes
};
RecipeText ReadRecipeText(const std::string& path);

} // namespace recipe
