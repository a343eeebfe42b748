// The window "直方图对比": the grey histograms of the opened picture and of the result on one
// scale, their cumulative curves, the transfer curve and a table of figures. It does not block
// the window it belongs to; Esc and the close box only close it.
#pragma once

#include "imaging/GreyStatistics.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace charts {

class ComparisonPlot;

class HistogramCompareWindow : public QWidget
{
public:
    explicit HistogramCompareWindow(QWidget* owner = nullptr);

    // Shows these figures from the next frame on.
    void SetComparison(const imaging::GreyComparison& comparison);
    const imaging::GreyComparison& Comparison() const { return m_comparison; }

    // The plot as a picture and the table as tab-separated text, both on the clipboard.
    void CopyToClipboard() const;

    // Runs whenever the window is hidden (closed by the user or by its owner).
    void SetOnHidden(std::function<void()> onHidden) { m_onHidden = std::move(onHidden); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FillTable();

    imaging::GreyComparison m_comparison;
    ComparisonPlot* m_plot;
    QTableWidget* m_table;
    QCheckBox* m_logAxis;
    QPushButton* m_copy;
    std::function<void()> m_onHidden;
};

} // namespace charts
