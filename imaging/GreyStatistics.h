// The grey levels of two pictures side by side: each one's histogram and summary figures, and
// how the second maps the grey levels of the first, read from the pixel pairs. Pure functions
// of the pictures; histograms on all cores.
#pragma once

#include <array>
#include <cstdint>

#include <opencv2/core.hpp>

namespace imaging {

constexpr int kGreyLevels = 256;

using LevelCounts = std::array<std::uint64_t, kGreyLevels>;

// One picture's grey levels, with the figures numpy gives for its grey pixels: mean, standard
// deviation of the population (ddof = 0), median (the mean of the two middle values when the
// count is even), the mode (the lowest of equally frequent levels).
struct GreySummary
{
    bool present = false;    // false: no picture, every figure 0
    bool fromColour = false; // grey computed from colour, as the operations' grey step does
    std::uint64_t pixels = 0;
    LevelCounts histogram{};
    std::array<double, kGreyLevels> cumulative{}; // share of pixels at or below each level, 0..1
    double mean = 0.0;
    double standardDeviation = 0.0;
    double median = 0.0;
    int minimum = 0;
    int maximum = 0;
    int mode = 0;
    double shareAtBlack = 0.0; // share of pixels at 0, 0..1
    double shareAtWhite = 0.0; // at 255
};

// The output grey level(s) the result holds where the source holds each input level.
struct TransferCurve
{
    bool present = false;                  // both pictures given, of one size
    std::array<bool, kGreyLevels> seen{};  // the source holds this level
    std::array<int, kGreyLevels> lowest{}; // lowest, highest and most frequent output level
    std::array<int, kGreyLevels> highest{};
    std::array<int, kGreyLevels> mostFrequent{};
    int spreadLevels = 0; // input levels that map to more than one output level

    // Every input level maps to one output level: the result is a point operation of the source.
    bool IsPointOperation() const { return present && spreadLevels == 0; }
};

struct GreyComparison
{
    GreySummary source;
    GreySummary result;
    TransferCurve transfer;
};

// Pictures are 8-bit, of 1 channel (grey as it is), 3 (BGR) or 4 (BGRA); colour becomes grey
// through the same conversion as the operations' grey step (0.299 R + 0.587 G + 0.114 B).
// Other types raise cv::Exception.

// The figures of one picture; an empty picture gives a summary that is not present.
GreySummary SummarizeGrey(const cv::Mat& image);

// Both pictures' figures, and the transfer curve when they are of one size. Either may be
// empty.
GreyComparison CompareGreyLevels(const cv::Mat& source, const cv::Mat& result);

// The grey levels of a picture (a grey picture itself, shared), on all cores.
cv::Mat GreyLevelsOf(const cv::Mat& image);
// The same comparison, the source given as its grey levels and whether they came from colour:
// for a caller that keeps them while only the result changes.
GreyComparison CompareGreyLevels(const cv::Mat& sourceGrey, bool sourceFromColour,
                                 const cv::Mat& result);

// The figures that follow from a histogram alone.
GreySummary SummaryOfHistogram(const LevelCounts& histogram, bool fromColour);

} // namespace imaging
