// The texts a user reads and copies: table cells and their tab-separated form, legend, the
// transfer curve's note and the count axis's numbers.
#include "charts/ComparisonText.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace {

// 6 pixels: 0, 0, 0, 255, 255, 100 in a grey source; the result inverts it.
imaging::GreyComparison SmallComparison()
{
    cv::Mat source = (cv::Mat_<uchar>(2, 3) << 0, 0, 0, 255, 255, 100);
    // The inverted pixels are 255, 255, 255, 0, 0, 155.
    cv::Mat result = 255 - source;
    return imaging::CompareGreyLevels(source, result);
}

TEST(ComparisonTextTest, TableRowsHoldTheFiguresOfBothPictures)
{
    // Row 0 is the source and row 1 the result. In the source 0 occurs three times in six, which
    // makes it the mode with 50.00%, and 255 twice, 33.33%.
    const std::vector<QStringList> rows = charts::TableRows(SmallComparison());
    ASSERT_EQ(rows.size(), 2u);
    // mean 610 / 6, population deviation, median of 0 0 0 100 255 255 = 50
    EXPECT_EQ(rows[0], (QStringList{"源图像", "6", "101.67", "114.04", "50", "0", "255", "0",
                                    "50.00%", "33.33%"}));
    // Mean 920 / 6; the median of 0 0 155 255 255 255 is (155 + 255) / 2 = 205. Inversion mirrors
    // the levels, so the deviation is unchanged and the two shares change places.
    EXPECT_EQ(rows[1], (QStringList{"结果图像", "6", "153.33", "114.04", "205", "0", "255", "255",
                                    "33.33%", "50.00%"}));
    // A header of another length would put the figures under the wrong titles.
    EXPECT_EQ(charts::TableHeader().size(), rows[0].size());
}

TEST(ComparisonTextTest, TsvIsTheHeaderAndOneLinePerPictureSeparatedByTabs)
{
    const QString tsv = charts::TableAsTsv(SmallComparison());
    const QStringList lines = tsv.split('\n');
    ASSERT_EQ(lines.size(), 4); // three lines, each ended by a newline
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[0],
              "图像\t像素数\t平均值\t标准差\t中位数\t最小值\t最大值\t众数\t0 的占比\t255 的占比");
    // Ten cells, as many as the header has; a tab too many or too few would shift the columns when
    // pasted into a spreadsheet.
    EXPECT_EQ(lines[1].split('\t').size(), 10);
    EXPECT_TRUE(lines[2].startsWith("结果图像\t6\t153.33\t"));
}

TEST(ComparisonTextTest, AMissingResultIsDashesAndSaidInTheLegend)
{
    const cv::Mat colour(4, 4, CV_8UC3, cv::Scalar(10, 200, 30));
    // An empty Mat stands for a result that does not exist yet.
    const imaging::GreyComparison c = imaging::CompareGreyLevels(colour, cv::Mat());
    const QStringList row = charts::TableRows(c)[1];
    // Cell 0 is the picture's name and stays; the nine figures after it become dashes.
    for (int i = 1; i < row.size(); ++i)
        EXPECT_EQ(row[i], "—") << i;
    EXPECT_EQ(row.size(), 10);
    EXPECT_EQ(charts::ResultLegend(c.result), "结果图像（还没有处理结果）");
    EXPECT_EQ(charts::SourceLegend(c.source), "源图像（彩色，按“RGB转灰度”的公式取灰度）");
    EXPECT_EQ(charts::TransferNote(c), "还没有可以对应的两幅图像");
}

TEST(ComparisonTextTest, LegendSaysHowEachGreyWasTaken)
{
    const cv::Mat grey(3, 3, CV_8UC1, cv::Scalar(9));
    cv::Mat colour;
    // GRAY2BGR copies the grey into three equal channels. The legend still calls the picture a
    // colour one, so the channel count decides and not the pixel values.
    cv::cvtColor(grey, colour, cv::COLOR_GRAY2BGR);
    const imaging::GreyComparison c = imaging::CompareGreyLevels(grey, colour);
    EXPECT_EQ(charts::SourceLegend(c.source), "源图像（灰度）");
    EXPECT_EQ(charts::ResultLegend(c.result), "结果图像（彩色，按“RGB转灰度”的公式取灰度）");
}

TEST(ComparisonTextTest, TransferNoteNamesPointOperationsSpreadAndMismatch)
{
    // Inversion sends 0 to 255, 100 to 155 and 255 to 0, one output for each input level.
    EXPECT_EQ(charts::TransferNote(SmallComparison()),
              "点运算：每个输入灰度级只对应一个输出灰度级");

    // Level 5 becomes 1 and 2, level 7 becomes 3 and 4: two input levels with several outputs, the
    // 2 in the note.
    cv::Mat source = (cv::Mat_<uchar>(1, 4) << 5, 5, 7, 7);
    cv::Mat result = (cv::Mat_<uchar>(1, 4) << 1, 2, 3, 4);
    EXPECT_EQ(charts::TransferNote(imaging::CompareGreyLevels(source, result)),
              "不是点运算：2 个输入灰度级对应多个输出灰度级（红色竖线）");
    // The transposed result is 4 × 1 against 1 × 4. The number of pixels is the same, so the
    // shapes themselves have to be compared.
    EXPECT_EQ(charts::TransferNote(imaging::CompareGreyLevels(source, result.t())),
              "两幅图像尺寸不同，无法逐像素对应");
}

TEST(ComparisonTextTest, CountLabelsUseTenThousandsAndHundredMillions)
{
    // Below 10000 the number is written out, from there in units of 10000 (万) and from 1e8 in
    // units of 1e8 (亿): 15000 / 10000 gives 1.5万. A whole number of units has no decimals.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},         {950, "950"},     {9999, "9999"}, {10000, "1万"},
        {15000, "1.5万"}, {250000, "25万"}, {1e8, "1亿"},   {2.5e8, "2.5亿"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(charts::CountLabel(count), QString::fromUtf8(text)) << count;
}

} // namespace
