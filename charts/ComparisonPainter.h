// Draws the histogram comparison: both grey histograms on one count axis with their
// cumulative curves and a legend, and beside them the transfer curve output <- input.
#pragma once

#include "imaging/GreyStatistics.h"

#include <QColor>
#include <QRect>

class QPainter;

namespace charts {

extern const QColor kSourceColour;
extern const QColor kResultColour;
extern const QColor kSpreadColour; // input levels with several outputs

// Paints the whole plot over 'area' (white background), the counts on a linear axis or, with
// logAxis, a logarithmic one.
void PaintComparison(QPainter& painter, const QRect& area,
                     const imaging::GreyComparison& comparison, bool logAxis);

} // namespace charts
