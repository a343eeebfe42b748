// The values a dialog member may take, and what the user is told when a typed one lies outside.
#pragma once

#include "res/Fault.h"

namespace winsys {

struct ValueRange
{
    double low;
    double high;
    bool lowIncluded;   // false: only values above low ("greater than 0")
    res::Fault refusal; // worded when a value is refused
    double step = 0.0;  // what Up and Down add; 0: 1 for whole numbers, 0.1 otherwise
    // What a slider spans, the usual values; both 0: the range itself.
    double usualLow = 0.0;
    double usualHigh = 0.0;

    bool Contains(double value) const
    {
        return (lowIncluded ? value >= low : value > low) && value <= high;
    }
};

} // namespace winsys
