// Timing for suites that print their own tables: medians of wall-clock times, and their
// common command line.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

// "suite [repetitions] [megapixels...]": 5 repetitions and 12 and 100 MP when not given.
struct RunArguments
{
    int repetitions = 5;
    std::vector<int> megapixels = {12, 100};
};

inline RunArguments ParseRunArguments(int argc, char** argv)
{
    RunArguments arguments;
    if (argc > 1)
        arguments.repetitions = std::max(1, std::atoi(argv[1]));
    if (argc > 2)
        arguments.megapixels.clear();
    for (int i = 2; i < argc; ++i)
        arguments.megapixels.push_back(std::atoi(argv[i]));
    return arguments;
}

} // namespace bench
