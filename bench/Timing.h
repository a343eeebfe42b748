// Timing for suites that print their own tables: medians of wall-clock times.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// Runs f once and says how long it took, in milliseconds.
template <typename F> double MillisecondsOf(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace bench
