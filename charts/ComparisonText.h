// The texts of the histogram comparison: legend, statistics table (also as tab-separated
// text for a lab report), the transfer curve's note and the axes' numbers.
#pragma once

#include "imaging/GreyStatistics.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace charts {

extern const char* const kWindowTitle;
extern const char* const kLogAxisText;
extern const char* const kCopyText;

// The legend entry of one picture: its name and how its grey was taken.
QString SourceLegend(const imaging::GreySummary& source);
QString ResultLegend(const imaging::GreySummary& result);
QString CumulativeLegend();

// The table's header, then one row per picture (source, result); a missing picture's cells
// are "—".
QStringList TableHeader();
std::vector<QStringList> TableRows(const imaging::GreyComparison& comparison);
// Header and rows, cells separated by tabs, each line ended by a newline.
QString TableAsTsv(const imaging::GreyComparison& comparison);

// What the transfer curve shows: a point operation, how many levels are spread, or why there
// is no curve.
QString TransferNote(const imaging::GreyComparison& comparison);

// A pixel count for an axis: 950, 1.2万, 3亿.
QString CountLabel(double count);

} // namespace charts
