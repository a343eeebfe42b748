#include "charts/HistogramCompareWindow.h"

#include "charts/ComparisonPlot.h"
#include "charts/ComparisonText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace charts {

namespace {

QTableWidget* MakeTable(QWidget* parent)
{
    const QStringList header = TableHeader();
    auto* table = new QTableWidget(2, header.size() - 1, parent);
    table->setHorizontalHeaderLabels(header.mid(1));
    table->setVerticalHeaderLabels({QStringLiteral("源图像"), QStringLiteral("结果图像")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return table;
}

// Tall enough for the header and both rows, with no scroll bar.
void FitTableHeight(QTableWidget* table)
{
    table->resizeRowsToContents();
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height);
}

} // namespace

HistogramCompareWindow::HistogramCompareWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), m_plot(new ComparisonPlot(this)), m_table(MakeTable(this)),
      m_logAxis(new QCheckBox(QString::fromUtf8(kLogAxisText), this)),
      m_copy(new QPushButton(QString::fromUtf8(kCopyText), this))
{
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    m_copy->setToolTip(QStringLiteral("把图表作为图片、统计表作为制表符分隔的文字放到剪贴板"));
    m_copy->setAutoDefault(false);

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_logAxis);
    controls->addStretch(1);
    controls->addWidget(m_copy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_plot, 1);
    layout->addWidget(m_table);
    layout->addLayout(controls);

    connect(m_logAxis, &QCheckBox::toggled, m_plot, &ComparisonPlot::SetLogAxis);
    connect(m_copy, &QPushButton::clicked, this, &HistogramCompareWindow::CopyToClipboard);
    FillTable();
}

void HistogramCompareWindow::SetComparison(const imaging::GreyComparison& comparison)
{
    m_comparison = comparison;
    m_plot->SetComparison(comparison);
    FillTable();
}

void HistogramCompareWindow::FillTable()
{
    const std::vector<QStringList> rows = TableRows(m_comparison);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        for (int column = 1; column < rows[row].size(); ++column) {
            auto* item = new QTableWidgetItem(rows[row][column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, column - 1, item);
        }
    FitTableHeight(m_table);
}

void HistogramCompareWindow::CopyToClipboard() const
{
    auto* data = new QMimeData;
    data->setImageData(m_plot->Picture());
    data->setText(TableAsTsv(m_comparison));
    QApplication::clipboard()->setMimeData(data);
}

void HistogramCompareWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HistogramCompareWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_onHidden)
        m_onHidden();
}

} // namespace charts
