// Up and Down step a parameter edit's number by the range's step (without one: whole numbers
// by 1, others by 0.1), Page Up and Page Down by ten steps, always inside the value's range.
#pragma once

#include "winsys/ValueRange.h"

#include <optional>
#include <string>

class QLineEdit;

namespace winsys {

enum class StepKey
{
    Up,
    Down,
    PageUp,
    PageDown
};

// The edit's text after the step; nothing when the text holds no number of the type. A step
// past a closed bound stops at the bound; a step onto or past an open bound keeps the value
// (or, from a value outside the range, goes to the first step inside it).
std::optional<std::string> SteppedText(const std::string& text, bool integer,
                                       const ValueRange* range, StepKey key);

// From the data exchange, once per edit: the keys step its text from now on.
void InstallStepper(QLineEdit& edit, bool integer, const ValueRange* range);

} // namespace winsys
