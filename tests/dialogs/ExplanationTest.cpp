// The lines under the edits as the table's rows make them: the formula with the ranges of the
// values asked for (not repeated where the formula already ends with it; none where every
// number is taken, the formula then tells the extremes), and the defaults Esc runs with.
#include "dialogs/Explanation.h"

#include "commands/CommandTable.h"
#include "res/resource.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

commands::Parameter Value(double minimum, double maximum, bool exclusive, bool integer)
{
    const commands::RangeWording wording = commands::RangeWording::AfterLabel;
    return {"x", "x", 1.0, minimum, maximum, exclusive, integer, false, 1.0, false, wording};
}

TEST(Explanation, RangePhraseOfEachKindOfRange)
{
    constexpr double kNone = std::numeric_limits<double>::max();
    const struct
    {
        commands::Parameter parameter;
        const char* phrase;
    } cases[] = {
        {Value(0, 255, false, true), "x 取 0 到 255 的整数"},
        {Value(0, 1000, false, false), "x 取 0 到 1000"},
        {Value(0, kNone, true, false), "x > 0"},
        {Value(1, kNone, false, true), "x ≥ 1 的整数"},
        {Value(-kNone, 5, false, false), "x ≤ 5"},
        {Value(0, 5, true, false), "x > 0，x ≤ 5"},
        {Value(-kNone, kNone, false, false), ""},
        {Value(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), false, true), ""},
        {Value(std::numeric_limits<int>::min(), 9, false, true), "x ≤ 9 的整数"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dialogs::RangePhrase(c.parameter), c.phrase) << c.phrase;
}

TEST(Explanation, ValuesWithoutALimitTellTheirExtremes)
{
    const commands::Command& gamma = *commands::FindById(ID_GAMMA_TRANSFORM);
    EXPECT_EQ(dialogs::ExplanationLine(gamma, false),
              "s = 255·(r/255)^γ；γ < 1 变亮，γ > 1 变暗；γ ≤ 0 全白");
    EXPECT_EQ(dialogs::ExplanationLine(gamma, true),
              "伽马变换：s = 255·(r/255)^γ；γ < 1 变亮，γ > 1 变暗；γ ≤ 0 全白");
    EXPECT_EQ(dialogs::ExplanationLine(*commands::FindById(ID_FIXED_THRESHOLD), false),
              "灰度 > t 为白（255），否则为黑（0）；t 越大白色越少；t < 0 全白，t ≥ 255 全黑");
}

// Region growing asks only for its threshold: the seed is fixed by the menu or the click.
TEST(Explanation, OnlyTheValuesAskedFor)
{
    const commands::Command& growing = *commands::FindById(ID_REGION_GROWING);
    const auto asked = dialogs::AskedParameters(growing);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_STREQ(asked[0]->key, "threshold");
    EXPECT_EQ(dialogs::DefaultsLine(growing), "Esc 或关闭窗口：按默认值 50 执行");
    EXPECT_EQ(dialogs::DefaultsLine(*commands::FindById(ID_LINEAR_TRANSFORM)),
              "Esc 或关闭窗口：按默认值 k = 1，b = -30 执行");
}

} // namespace
