// The recipe file: the steps as JSON, to save and to run again on other pictures.
//
//   {
//     "version": 1,
//     "source": {"file": "花.jpg", "width": 1600, "height": 1200},
//     "steps": [
//       {"command": "gamma", "values": {"gamma": 0.6}},
//       {"command": "result_as_source"},
//       {"command": "threshold", "values": {"t": 128}}
//     ]
//   }
//
// "source" is optional and only informs; every value of a command must be given.
#pragma once

#include "recipe/Steps.h"

#include <optional>
#include <string>

namespace recipe {

constexpr int kRecipeVersion = 1;

// What is wrong with a recipe and where: the line (from 1) and the field
// ("steps[2].values.gamma", steps counted from 1; empty for the whole file).
struct RecipeFault
{
    int line = 0;
    std::string field;
    std::string reason; // in Chinese

    // "步骤文件第 5 行，字段“steps[2].values.gamma”：参数 gamma 必须是大于 0 的数。"
    std::string Text() const;
};

struct RecipeRead
{
    Steps steps;
    std::optional<RecipeFault> fault; // set when the text is no valid recipe
};

std::string WriteRecipe(const Steps& steps);
RecipeRead ReadRecipe(const std::string& text);

} // namespace recipe
