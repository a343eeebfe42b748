// Up/Down and Page Up/Page Down in a parameter edit: the step, the range, and the texts that
// do not step.
#include "winsys/EditStepper.h"

#include <QLineEdit>
#include <QTest>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

using winsys::StepKey;
using winsys::ValueRange;

const ValueRange kN{0, 10000, true, {}};
const ValueRange kGamma{0, std::numeric_limits<double>::max(), false, {}};
// A range with a step of its own (an odd kernel size steps by 2).
const ValueRange kOdd{1, 7, true, {}, 2.0};

struct StepCase
{
    const char* text;
    bool integer;
    const ValueRange* range;
    StepKey key;
    const char* expected; // null: no step
};

void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << '"' << c.text << "\" key " << static_cast<int>(c.key);
}

class Step : public testing::TestWithParam<StepCase>
{
};

TEST_P(Step, GivesTheNextValueInsideTheRange)
{
    const StepCase& c = GetParam();
    const std::optional<std::string> text = winsys::SteppedText(c.text, c.integer, c.range, c.key);
    if (!c.expected)
        EXPECT_FALSE(text) << *text;
    else
        EXPECT_EQ(text.value_or("(none)"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Step,
    testing::Values(
        // Whole numbers by 1 and 10, stopping at the closed bounds.
        StepCase{"3", true, &kN, StepKey::Up, "4"}, StepCase{"3", true, &kN, StepKey::Down, "2"},
        StepCase{"3", true, &kN, StepKey::PageUp, "13"},
        StepCase{"3", true, &kN, StepKey::PageDown, "0"},
        StepCase{"0", true, &kN, StepKey::Down, "0"},
        StepCase{"9995", true, &kN, StepKey::PageUp, "10000"},
        StepCase{"-40", true, &kN, StepKey::Up, "0"}, StepCase{" 5 ", true, &kN, StepKey::Up, "6"},
        // Others by 0.1 and 1, without the noise of binary fractions.
        StepCase{"0.2", false, &kGamma, StepKey::Up, "0.3"},
        StepCase{"0.5", false, &kGamma, StepKey::PageUp, "1.5"},
        StepCase{"2.2", false, &kGamma, StepKey::Down, "2.1"},
        StepCase{"0.05", false, &kGamma, StepKey::Up, "0.15"},
        // An open bound is never reached: the value stays, or comes in from outside.
        StepCase{"0.1", false, &kGamma, StepKey::Down, "0.1"},
        StepCase{"0.5", false, &kGamma, StepKey::PageDown, "0.5"},
        StepCase{"-3", false, &kGamma, StepKey::Up, "0.1"},
        // The range's own step, and ten of them.
        StepCase{"3", true, &kOdd, StepKey::Up, "5"},
        StepCase{"3", true, &kOdd, StepKey::PageDown, "1"},
        // Without a range every finite number of the type is valid.
        StepCase{"-30", false, nullptr, StepKey::PageDown, "-31"},
        StepCase{"1.7976931348623157e308", false, nullptr, StepKey::PageUp,
                 "1.7976931348623157e+308"},
        StepCase{"2147483647", true, nullptr, StepKey::Up, "2147483647"},
        // No number: no step.
        StepCase{"", true, &kN, StepKey::Up, nullptr},
        StepCase{"2.5", true, &kN, StepKey::Up, nullptr},
        StepCase{"abc", false, &kGamma, StepKey::Down, nullptr}));

TEST(StepKeys, StepTheEditOnlyWithoutModifiers)
{
    QLineEdit edit;
    winsys::InstallStepper(edit, true, &kN);
    winsys::InstallStepper(edit, true, &kN); // once per edit: no double steps
    edit.setText("５");                      // full width, as a Chinese input method gives it
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "6");
    QTest::keyClick(&edit, Qt::Key_PageDown);
    EXPECT_EQ(edit.text(), "0");
    QTest::keyClick(&edit, Qt::Key_PageUp);
    QTest::keyClick(&edit, Qt::Key_Down, Qt::KeypadModifier);
    EXPECT_EQ(edit.text(), "9");
    QTest::keyClick(&edit, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), "9");
    QTest::keyClicks(&edit, "x");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "9x");
}

} // namespace
