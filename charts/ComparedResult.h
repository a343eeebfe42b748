// What the main window tells the comparison window beside the grey levels: the command whose
// result the right pane shows, with its values, how the pane shows it, and the figures against
// a reference picture. The main window fills these from its own records; the window only shows
// them.
#pragma once

#include "imaging/GreyStatistics.h"
#include "imaging/ReferenceMetrics.h"
#include "res/Fault.h"

#include <optional>
#include <string>
#include <vector>

namespace charts {

struct LabelledValue
{
    std::string label; // as the dialogs show it: "t", "γ" (UTF-8)
    double value = 0.0;
};

// How the right pane shows the result. The figures are the result's whatever the view: the
// mask under its overlay, the true |result − source| under the stretched difference.
enum class ResultView
{
    Result,
    Difference,
    Overlay,
    Preview
};

struct ComparedResult
{
    int commandId = 0; // 0: no command of the opened picture (none yet, or a previous one's)
    std::string title; // how the plot and its copy are labelled: "固定阈值 t = 128"
    std::vector<LabelledValue> values;
    ResultView view = ResultView::Result;
    int largestDifference = 0;    // the difference view's largest |result − source|, shown as 255
    bool stale = false;           // the result is the previous picture's: not compared
    bool binary = false;          // a black-and-white mask: thresholds, Otsu, Canny, region growing
    std::optional<int> threshold; // one grey level splits the result: white above it
};

// The source and the result against a reference picture of their size.
struct ReferenceFigures
{
    bool chosen = false;               // a reference picture is chosen
    std::string name;                  // its file's name (UTF-8)
    std::optional<res::Fault> problem; // why a row has no figures (a picture of another size)
    std::optional<imaging::ReferenceMetrics> source;
    std::optional<imaging::ReferenceMetrics> result;
};

// Everything the window shows at once.
struct ComparisonContent
{
    imaging::GreyComparison grey;
    ComparedResult result;
    ReferenceFigures reference;

    bool ShowsDifference() const { return result.view == ResultView::Difference; }
    bool ShowsOverlay() const { return result.view == ResultView::Overlay; }
    bool ResultIsStale() const { return result.stale; }
    // White pixels are counted for a mask, never for the difference image made of one.
    bool ShowsMask() const
    {
        return result.binary && !ShowsDifference() && !result.stale && grey.result.present;
    }
    std::optional<int> Threshold() const
    {
        return ShowsDifference() || result.stale ? std::nullopt : result.threshold;
    }
};

} // namespace charts
