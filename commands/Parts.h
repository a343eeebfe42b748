// What the operations' files share: the kinds of values they take, and pieces of captions.
#pragma once

#include "commands/CommandTable.h"
#include "commands/Translate.h"

#include <limits>
#include <string>

namespace commands::parts {

constexpr double kAnyNumber = std::numeric_limits<double>::max();
// The dialogs' whole numbers are ints.
constexpr double kLowestInt = std::numeric_limits<int>::min();
constexpr double kHighestInt = std::numeric_limits<int>::max();

// A value the user types: a real number, any finite one unless bounded.
Parameter Real(const char* key, const char* label, double defaultValue,
               double minimum = -kAnyNumber, double maximum = kAnyNumber,
               bool minimumExclusive = false, RangeWording wording = RangeWording::AfterLabel);
// A whole number the user types.
Parameter Whole(const char* key, const char* label, double defaultValue, double minimum,
                double maximum, RangeWording wording = RangeWording::AfterLabel);
// A whole number with no range of its own: every int; a slider spans the usual grey levels.
Parameter AnyWholeGreyLevel(const char* key, const char* label, double defaultValue);
// A value the menu's command fixes; the notebook edits it.
Parameter Fixed(Parameter parameter);
// An odd size the menu's command fixes.
Parameter Odd(const char* key, const char* label, double defaultValue, double minimum,
              double maximum);
// An odd size the user types.
Parameter AskedOdd(const char* key, const char* label, double defaultValue, double minimum,
                   double maximum);
// The same value with the values a slider spans.
Parameter Usual(Parameter parameter, double usualMinimum, double usualMaximum);
// Erosion's, dilation's, opening's and closing's n: the square element's side is 2n + 1.
Parameter SquareHalfSide();
// The noises' seed: the same seed makes the same noise, here and in the script (defined
// with the noises, in commands/noise/Seed.cpp).
Parameter Seed();

inline int Int(double value)
{
    return static_cast<int>(value);
}

// The same command, marked as making black-and-white masks.
Command MakingMasks(Command command);

// A square window's side as "5×5".
std::string SquareText(double side);
// "均值滤波 5×5": the text and the first value as a square.
std::string DescribeSquare(const Command& command, const Values& values);

} // namespace commands::parts
