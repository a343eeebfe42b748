// Draws the histogram comparison: the command's title, both grey histograms on one count axis
// with their cumulative curves, a threshold's line and a legend, and beside them the transfer
// curve output <- input.
#pragma once

#include "charts/ComparedResult.h"
#include "imaging/GreyStatistics.h"

#include <QColor>
#include <QRect>

class QPainter;

namespace charts {

extern const QColor kSourceColour;
extern const QColor kResultColour;
extern const QColor kSpreadColour; // input levels with several outputs
extern const QColor kThresholdColour;

// Paints the whole plot over 'area' (white background), the counts on a linear axis or, with
// logAxis, a logarithmic one.
void PaintComparison(QPainter& painter, const QRect& area, const ComparisonContent& content,
                     bool logAxis);

} // namespace charts
