// The generated Python script, run by python3 with cv2, gives each step's result exactly as
// the program's operations do: every command with its default and other values (also those
// the menu fixes), on colour and grey pictures of odd sizes, and a chain through "result as
// source".
#include "recipe/PythonScript.h"
#include "recipe/PythonHelpers.h"
#include "recipe/PythonText.h"

#include "tests/recipe/PythonRunner.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using commands::Values;
using testsupport::TempDir;

const commands::Command& Row(const char* key)
{
    const commands::Command* command = commands::FindByKey(key);
    EXPECT_NE(command, nullptr) << key;
    return *command;
}

// The values each command is tried with besides its defaults: edges of the ranges and the
// extremes (γ ≤ 0, c ≤ 0, thresholds outside 0–255, results past the int range), the
// rounding of the grey transforms, kernels wider than the picture, seeds in corners.
struct Tried
{
    const char* key;
    std::vector<Values> values;
};

const std::vector<Tried> kTried = {
    {"grey", {}},
    {"equalize", {}},
    {"linear", {{0.5, 0}, {1.7, 12.5}, {-2, 300}, {1e300, -5}, {8.43e6, 0}, {0, 2147483647.5}}},
    {"log", {{45.99}, {-3}, {1e10}, {0.1}, {0}, {1e308}}},
    {"gamma", {{0.6}, {2.2}, {1e-3}, {40}, {0}, {-1}, {-40}, {-1e300}}},
    {"erosion", {{0}, {1}, {70}}},
    {"dilation", {{0}, {2}, {70}}},
    {"threshold", {{0}, {255}, {77}, {-5}, {300}, {-2147483648.0}}},
    {"adaptive_threshold", {{3, 0}, {31, -5}, {51, 3}}},
    {"region_growing",
     {{5, 7, 20}, {36, 22, 0}, {0, 0, 255}, {12, 3, 35}, {5, 7, -1}, {5, 7, 2147483647}}},
    {"sobel", {{1}, {5}, {7}}},
    {"canny", {{10.5, 30, 5}, {100, 40, 7}, {0, 0, 3}}},
    {"mean", {{1}, {4}, {40}}},
    {"median", {{1}, {3}, {5}, {9}}},
    {"gaussian", {{1, 0}, {7, 0}, {3, 0.3}, {31, 10}}},
    {"salt_pepper", {{0, 5}, {0.3, 0}, {1, 7}, {0.02, 2147483647}}},
    {"gaussian_noise", {{0, 3}, {5, 0}, {80, 12345}, {1000, 1}}},
    {"otsu", {}},
    {"opening", {{0}, {1}, {70}}},
    {"closing", {{0}, {2}, {70}}},
    {"laplacian", {{1}, {5}, {31}}},
    {"sharpen", {{0.3, 1.5}, {5, 0}, {1, -0.7}, {40, 8}}},
};

// Every function an operation's Python form names is defined in its script: a name the
// helpers do not know would otherwise be left out silently, and fail only when run.
TEST(PythonScriptCases, EveryNeededFunctionIsDefined)
{
    for (const commands::Command& command : commands::Table()) {
        const std::string helpers = recipe::PythonHelpers({command.key});
        for (const char* need : command.pythonNeeds)
            EXPECT_NE(helpers.find(std::string("\ndef ") + need + "("), std::string::npos)
                << command.key << " needs " << need;
        EXPECT_NE(helpers.find(std::string("\ndef ") + command.key + "("), std::string::npos);
    }
}

// The script is run for every operation of the catalogue.
TEST(PythonScriptCases, EveryOperationIsTried)
{
    for (const commands::Command& command : commands::Table())
        EXPECT_TRUE(std::any_of(kTried.begin(), kTried.end(), [&](const Tried& t) {
            return t.key == std::string(command.key);
        })) << command.key;
}

struct Picture
{
    std::string name;
    cv::Mat written; // as the fixture file holds it
};

// Odd sizes; a grey file (one channel), and one wider than the morphology's largest square.
std::vector<Picture> Pictures()
{
    cv::Mat colour = testsupport::NaturalImage(23, 37, 7);
    cv::Mat noise = testsupport::RandomImage(23, 37, CV_8UC3, 3);
    cv::addWeighted(colour, 0.6, noise, 0.4, 0.0, colour);
    cv::Mat grey;
    cv::cvtColor(testsupport::NaturalImage(29, 41, 11), grey, cv::COLOR_BGR2GRAY);
    return {{"colour", colour}, {"grey", grey}, {"wide", testsupport::NaturalImage(77, 101, 5)}};
}

struct Case
{
    std::string label;
    std::string picture; // the fixture file
    recipe::Steps steps;
};

std::string Label(const commands::Command& command, const Values& values)
{
    std::string label = command.key;
    for (double v : values)
        label += " " + commands::FormatValue(v);
    return label;
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

cv::Mat Decode(const std::string& path)
{
    const std::vector<unsigned char> bytes = testsupport::ReadBytes(path);
    return cv::imdecode(bytes, cv::IMREAD_COLOR);
}

class PythonScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const std::string missing = recipetest::PythonMissing(); !missing.empty())
            GTEST_SKIP() << missing;
        for (const Picture& picture : Pictures()) {
            const std::string file = dir.File(picture.name + ".png");
            ASSERT_TRUE(cv::imwrite(file, picture.written));
            files.push_back(file);
        }
    }

    // Writes each case's script, runs them all in one python3, and compares every step's
    // file with the operations' result for the same step.
    void RunAndCompare(const std::vector<Case>& cases, bool withArgument = true)
    {
        std::vector<recipetest::ScriptRun> runs;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::string folder = dir.File("out" + std::to_string(i));
            std::filesystem::create_directory(folder);
            const std::string script = folder + "/script.py";
            WriteText(script, recipe::PythonScript(cases[i].steps));
            runs.push_back({script, withArgument ? cases[i].picture : "", folder});
        }
        std::string log;
        ASSERT_TRUE(recipetest::RunScripts(runs, dir.Path(), log)) << log;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].label);
            Compare(cases[i], runs[i].folder);
        }
    }

    void Compare(const Case& c, const std::string& folder)
    {
        const std::string name = std::filesystem::path(c.picture).stem().string();
        std::size_t commandsRun = 0;
        recipe::Run(Decode(c.picture), c.steps.steps,
                    [&](std::size_t k, const recipe::Step& step, const cv::Mat& result) {
                        ++commandsRun;
                        const std::string file = folder + "/" + name + "." + std::to_string(k) +
                                                 "." + step.command->key + ".png";
                        const cv::Mat written = cv::imread(file, cv::IMREAD_UNCHANGED);
                        EXPECT_TRUE(testsupport::SameImage(written, result))
                            << "step " << k << ": " << file;
                    });
        EXPECT_GT(commandsRun, 0u);
    }

    TempDir dir;
    std::vector<std::string> files;
};

TEST_F(PythonScript, EveryCommandWithItsValuesGivesTheOperationsPixels)
{
    std::vector<Case> cases;
    for (const Tried& tried : kTried) {
        const commands::Command& command = Row(tried.key);
        std::vector<Values> all = {commands::Defaults(command)};
        all.insert(all.end(), tried.values.begin(), tried.values.end());
        for (const Values& values : all) {
            ASSERT_FALSE(commands::CheckValues(command, values)) << Label(command, values);
            for (const std::string& file : files) {
                recipe::Steps steps;
                steps.opened.path = file;
                steps.steps = {recipe::CommandStep(command, values)};
                cases.push_back({Label(command, values) + " on " + file, file, steps});
            }
        }
        // Each row's own run too, not only through recipe::Run.
        const cv::Mat source = Decode(files[0]);
        EXPECT_TRUE(testsupport::SameImage(
            recipe::Run(source, {recipe::CommandStep(command, commands::Defaults(command))}),
            command.run(source, commands::Defaults(command))));
    }
    RunAndCompare(cases);
}

// Without an argument the script reads the file it was made from, and writes into the
// working folder; a grey result made the source again is three equal channels.
TEST_F(PythonScript, ChainThroughResultAsSourceFromTheOpenedFile)
{
    const auto step = [](const char* key, Values values) {
        return recipe::CommandStep(Row(key), std::move(values));
    };
    recipe::Steps chain;
    chain.opened = {files[0], 37, 23};
    chain.steps = {step("gaussian", {3, 0.8}),   recipe::ResultAsSourceStep(),
                   step("gamma", {0.6}),         recipe::ResultAsSourceStep(),
                   step("threshold", {100}),     step("adaptive_threshold", {11, 10}),
                   recipe::ResultAsSourceStep(), step("erosion", {1}),
                   recipe::ResultAsSourceStep(), step("median", {3}),
                   recipe::ResultAsSourceStep(), step("region_growing", {4, 4, 30})};
    ASSERT_FALSE(recipe::CheckSteps(chain.steps));
    recipe::Steps onGrey = chain;
    onGrey.opened.path = files[1];
    RunAndCompare({{"chain on colour", files[0], chain}, {"chain on grey", files[1], onGrey}},
                  false);
}

TEST(PythonScriptText, EachStepHasItsFormulaAsAComment)
{
    recipe::Steps steps;
    steps.opened = {"/照片/花 \"1\".jpg", 1600, 1200};
    steps.steps = {recipe::CommandStep(Row("gamma"), {0.6}), recipe::ResultAsSourceStep(),
                   recipe::CommandStep(Row("canny"), {50, 150, 5})};
    const std::string script = recipe::PythonScript(steps);
    EXPECT_NE(script.find("# 1. 伽马变换 γ = 0.6：" + std::string(Row("gamma").formula) + "\n"),
              std::string::npos)
        << script;
    EXPECT_NE(script.find("# 2. 结果作为原图"), std::string::npos);
    EXPECT_NE(script.find("# 3. Canny算子 50/150 孔径 5："), std::string::npos);
    EXPECT_NE(script.find("SOURCE = \"/照片/花 \\\"1\\\".jpg\"\n"), std::string::npos);
    EXPECT_NE(script.find("# 原图：下面的 SOURCE（1600 × 1200）"), std::string::npos);
    EXPECT_EQ(script.find("花"), script.rfind("花")) << "the name only in its literal";
    EXPECT_NE(script.find("result = gamma(source, 0.6)"), std::string::npos);
    EXPECT_NE(script.find("result = canny(source, 50.0, 150.0, 5)"), std::string::npos);
    EXPECT_EQ(script.find("def median"), std::string::npos) << "only the helpers it needs";
}

} // namespace

namespace {

// Each text becomes a literal Python reads back as the very bytes (a file name's), on one
// line, printable: controls, line breaks of every kind, invisible and direction marks are
// escapes; bytes that are no UTF-8 (a surrogate, an overlong form) make a bytes literal.
TEST(PythonScriptText, LiteralsGiveBackTheExactBytes)
{
    if (const std::string missing = recipetest::PythonMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::vector<std::string> texts = {
        "",
        std::string("a\0b", 3),
        "\x01\x1f\x7f\t\n\r\x0b\x0c",
        "\"\\'''\\",
        "\xc2\x85\xc2\xa0\xe2\x80\xa8\xe2\x80\xa9\xe2\x80\xae\xef\xbb\xbf",
        "花 γ ×\xf0\x9f\x98\x80",
        "caf\xe9",
        "\xed\xa0\x80",
        "\xc0\x80\xf4\x90\x80\x80\xff",
        "end\\",
    };
    std::string program = "import os\ncases = [\n";
    for (const std::string& text : texts) {
        const std::string literal = recipe::PythonLiteral(text);
        for (const char* breaking : {"\xe2\x80\xa8", "\xe2\x80\xa9", "\xc2\x85", "\xe2\x80\xae"})
            EXPECT_EQ(literal.find(breaking), std::string::npos) << literal;
        EXPECT_TRUE(std::none_of(literal.begin(), literal.end(), [](char c) {
            return (c >= 0 && c < 0x20) || c == 0x7f;
        })) << literal;
        std::string hex;
        for (unsigned char c : text) {
            const char digits[] = "0123456789abcdef";
            hex += {digits[c >> 4], digits[c & 15]};
        }
        program += "    (" + literal + ", \"" + hex + "\"),\n";
    }
    program += "]\nfor text, hex in cases:\n"
               "    assert os.fsencode(text).hex() == hex, (text, hex)\n";
    TempDir dir;
    std::string log;
    EXPECT_TRUE(recipetest::RunPython(program, {}, dir.Path(), log)) << log << program;
}

} // namespace
