#include "charts/ComparisonText.h"

#include <cmath>

namespace charts {

const char* const kWindowTitle = "直方图对比";
const char* const kLogAxisText = "对数坐标";
const char* const kCopyText = "复制";

namespace {

const char* const kMissing = "—";

QString GreyOrigin(const imaging::GreySummary& s)
{
    return s.fromColour ? QStringLiteral("（彩色，按“RGB转灰度”的公式取灰度）")
                        : QStringLiteral("（灰度）");
}

QString Decimal(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString Share(double share)
{
    return Decimal(100.0 * share, 2) + "%";
}

// A median is a level or halfway between two.
QString Median(double median)
{
    return median == std::floor(median) ? QString::number(static_cast<int>(median))
                                        : Decimal(median, 1);
}

QStringList RowOf(const QString& name, const imaging::GreySummary& s)
{
    QStringList row{name};
    if (!s.present) {
        for (int i = 1; i < TableHeader().size(); ++i)
            row << kMissing;
        return row;
    }
    row << QString::number(static_cast<qulonglong>(s.pixels)) << Decimal(s.mean, 2)
        << Decimal(s.standardDeviation, 2) << Median(s.median) << QString::number(s.minimum)
        << QString::number(s.maximum) << QString::number(s.mode) << Share(s.shareAtBlack)
        << Share(s.shareAtWhite);
    return row;
}

} // namespace

QString SourceLegend(const imaging::GreySummary& source)
{
    if (!source.present)
        return QStringLiteral("源图像（没有可统计的图像数据）");
    return QStringLiteral("源图像") + GreyOrigin(source);
}

QString ResultLegend(const imaging::GreySummary& result)
{
    if (!result.present)
        return QStringLiteral("结果图像（还没有处理结果）");
    return QStringLiteral("结果图像") + GreyOrigin(result);
}

QString CumulativeLegend()
{
    return QStringLiteral("累积分布（虚线，右轴 0–100%）");
}

QStringList TableHeader()
{
    return {"图像",   "像素数", "平均值", "标准差",   "中位数",
            "最小值", "最大值", "众数",   "0 的占比", "255 的占比"};
}

std::vector<QStringList> TableRows(const imaging::GreyComparison& comparison)
{
    return {RowOf(QStringLiteral("源图像"), comparison.source),
            RowOf(QStringLiteral("结果图像"), comparison.result)};
}

QString TableAsTsv(const imaging::GreyComparison& comparison)
{
    QString text = TableHeader().join('\t') + '\n';
    for (const QStringList& row : TableRows(comparison))
        text += row.join('\t') + '\n';
    return text;
}

QString TransferNote(const imaging::GreyComparison& comparison)
{
    const imaging::TransferCurve& t = comparison.transfer;
    if (!comparison.source.present || !comparison.result.present)
        return QStringLiteral("还没有可以对应的两幅图像");
    if (!t.present)
        return QStringLiteral("两幅图像尺寸不同，无法逐像素对应");
    if (t.IsPointOperation())
        return QStringLiteral("点运算：每个输入灰度级只对应一个输出灰度级");
    return QStringLiteral("不是点运算：%1 个输入灰度级对应多个输出灰度级（红色竖线）")
        .arg(t.spreadLevels);
}

QString CountLabel(double count)
{
    const auto compact = [](double value, const char* unit) {
        const int decimals = value < 10 && value != std::floor(value) ? 1 : 0;
        return QString::number(value, 'f', decimals) + QString::fromUtf8(unit);
    };
    if (count >= 1e8)
        return compact(count / 1e8, "亿");
    if (count >= 1e4)
        return compact(count / 1e4, "万");
    return QString::number(static_cast<long long>(std::llround(count)));
}

} // namespace charts
