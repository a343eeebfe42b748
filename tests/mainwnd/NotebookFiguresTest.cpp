// The notebook's figure columns, offscreen: the program's figures of each step's result (not of
// a view), against the session's reference, computed off the window thread and kept when the
// step's pictures are let go; the choice of columns, and the whole table on the clipboard.
#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/TestSupport.h"

#include "commands/CommandTable.h"
#include "mainwnd/NotebookFigures.h"
#include "mainwnd/NotebookHost.h"
#include "mainwnd/NotebookWindow.h"
#include "recipe/FiguresTable.h"
#include "session/StepsRecipe.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

class Harness : public FlowHarness
{
public:
    using CLumivexDlg::m_notebook;
};

cv::Mat Computed(int id, const cv::Mat& source)
{
    const commands::Command& row = *commands::FindById(id);
    return row.run(source, commands::Defaults(row));
}

class NotebookFigures : public testing::Test
{
protected:
    NotebookFigures() : cwd(dir.Path())
    {
        cv::imwrite(dir.File("photo.png"), testsupport::NaturalImage(40, 56, 3));
        cv::imwrite(dir.File("clean.png"), testsupport::NaturalImage(40, 56, 8));
        photo = cv::imread(dir.File("photo.png"), cv::IMREAD_COLOR);
        cv::cvtColor(cv::imread(dir.File("clean.png"), cv::IMREAD_COLOR), clean,
                     cv::COLOR_BGR2GRAY);
        dlg.Open(dir.File("photo.png"));
        dlg.OnCommand(ID_MEDIAN_FILTER);
        dlg.OnCommand(ID_FIXED_THRESHOLD); // Esc: the defaults
        EXPECT_TRUE(dlg.messages.empty());
    }

    QTreeWidget& List()
    {
        dlg.OnCommand(ID_VIEW_NOTEBOOK);
        return *dlg.m_notebook->Window()->List();
    }

    // Until no cell waits for its figures.
    void Settle()
    {
        for (int round = 0; round < 100 && Waiting(); ++round) {
            dlg.m_notebook->Figures().WaitForWork();
            QCoreApplication::processEvents();
        }
        ASSERT_FALSE(Waiting());
    }

    bool Waiting()
    {
        QTreeWidget& list = *dlg.m_notebook->Window()->List();
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            for (int column = 3; column < list.columnCount(); ++column)
                if (list.topLevelItem(row)->text(column) == QStringLiteral("…"))
                    return true;
        return false;
    }

    std::vector<std::string> Cells(int row)
    {
        QTreeWidget& list = *dlg.m_notebook->Window()->List();
        std::vector<std::string> cells;
        for (int column = 3; column < list.columnCount(); ++column)
            cells.push_back(list.topLevelItem(row)->text(column).toStdString());
        return cells;
    }

    std::vector<std::string> Headings()
    {
        QTreeWidget& list = *dlg.m_notebook->Window()->List();
        std::vector<std::string> headings;
        for (int column = 3; column < list.columnCount(); ++column)
            headings.push_back(list.headerItem()->text(column).toStdString());
        return headings;
    }

    std::vector<std::string> Expected(unsigned columns, const cv::Mat& picture, bool mask,
                                      const cv::Mat& reference)
    {
        return recipe::FigureTexts(columns, imaging::FiguresOf(picture, mask, reference));
    }

    testsupport::TempDir dir;
    testsupport::ScopedWorkingDir cwd;
    Harness dlg;
    cv::Mat photo, clean;
};

TEST_F(NotebookFigures, EachStepsFiguresAgainstTheSessionsReference)
{
    QTreeWidget& list = List();
    const unsigned chosen = dlg.m_notebook->ChosenColumns();
    // No reference: no columns against one.
    EXPECT_EQ(dlg.m_notebook->ShownColumns(), chosen & ~recipe::kReferenceColumns);
    Settle();
    const cv::Mat median = Computed(ID_MEDIAN_FILTER, photo);
    EXPECT_EQ(Cells(1), Expected(dlg.m_notebook->ShownColumns(), median, false, cv::Mat()));

    EXPECT_FALSE(dlg.m_session.UseReference(dir.File("clean.png")));
    dlg.m_notebook->ToggleColumn(recipe::kMseColumn); // all six now
    ASSERT_EQ(dlg.m_notebook->ShownColumns(), recipe::kAllFigureColumns);
    Settle();
    EXPECT_EQ(Headings(),
              (std::vector<std::string>{"均值", "标准差", "白色占比", "MSE", "PSNR (dB)", "SSIM"}));
    const unsigned all = recipe::kAllFigureColumns;
    EXPECT_EQ(Cells(0), Expected(all, photo, false, clean));
    EXPECT_EQ(Cells(1), Expected(all, median, false, clean));
    const cv::Mat mask = Computed(ID_FIXED_THRESHOLD, photo);
    EXPECT_EQ(Cells(2), Expected(all, mask, true, clean));
    EXPECT_FALSE(Cells(2)[2].empty()) << "a mask's white share";
    EXPECT_TRUE(Cells(1)[2].empty()) << "no white share for a filter";

    // The overlay view changes what the pane shows, not the figures.
    dlg.OnCommand(ID_VIEW_OVERLAY);
    Settle();
    EXPECT_EQ(Cells(2), Expected(all, mask, true, clean));

    // Two columns fewer, then copied as the window shows them, every line.
    dlg.m_notebook->ToggleColumn(recipe::kMseColumn);
    dlg.m_notebook->ToggleColumn(recipe::kWhiteShareColumn);
    EXPECT_EQ(list.columnCount(), 3 + 4);
    dlg.m_notebook->CopyTable();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QString text = data->text();
    EXPECT_TRUE(text.contains(QStringLiteral("参考图：clean.png"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("步骤\t操作\t用时\t均值\t标准差\tPSNR (dB)\tSSIM\n")))
        << text.toStdString();
    const std::vector<std::string> medianCells = Expected(
        recipe::kMeanColumn | recipe::kDeviationColumn | recipe::kPsnrColumn | recipe::kSsimColumn,
        median, false, clean);
    QString row = QStringLiteral("\t");
    for (const std::string& cell : medianCells)
        row += QString::fromStdString(cell) + (&cell == &medianCells.back() ? "\n" : "\t");
    EXPECT_TRUE(text.contains(row)) << text.toStdString();
    EXPECT_TRUE(data->html().contains(QStringLiteral("<th>SSIM</th>")));

    // Ctrl+C in the list copies the table too, not the one cell under the cursor.
    QApplication::clipboard()->clear();
    dlg.m_notebook->Window()->activateWindow();
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), text);

    // The recipe names the reference.
    recipe::Steps steps;
    ASSERT_FALSE(session::RecipeOf(dlg.m_session, steps));
    EXPECT_EQ(steps.opened.reference, dir.File("clean.png"));
}

// Otsu's result is a mask as the thresholds' are: its line has a white share.
TEST_F(NotebookFigures, OtsusStepHasAWhiteShare)
{
    const commands::Command& otsu = *commands::FindByKey("otsu");
    dlg.OnCommand(otsu.id);
    EXPECT_TRUE(dlg.messages.empty());
    List();
    Settle();
    const unsigned shown = dlg.m_notebook->ShownColumns();
    ASSERT_TRUE(shown & recipe::kWhiteShareColumn);
    const cv::Mat mask = otsu.run(photo, {});
    EXPECT_EQ(Cells(3), Expected(shown, mask, true, cv::Mat()));
    EXPECT_NE(Cells(3), Expected(shown, mask, false, cv::Mat())) << "a white share shown";
}

// Past the budget the oldest steps keep only their values: their figures are computed again
// from the steps kept, off the window thread, and equal those of the pictures.
TEST_F(NotebookFigures, AStepLetGoForTheBudgetStillHasItsFigures)
{
    dlg.m_session.History().SetBudget(1);
    dlg.OnCommand(ID_GAUSSIAN_FILTER);
    dlg.OnCommand(ID_SOBEL);
    const auto& records = dlg.m_session.History().List();
    ASSERT_FALSE(records[1].state) << "the median step was let go";
    List();
    Settle();
    const unsigned shown = dlg.m_notebook->ShownColumns();
    EXPECT_EQ(Cells(1), Expected(shown, Computed(ID_MEDIAN_FILTER, photo), false, cv::Mat()));
    EXPECT_EQ(Cells(4), Expected(shown, Computed(ID_SOBEL, photo), false, cv::Mat()));
}

// "保存为 Jupyter 笔记本…" writes the session's steps, its reference included.
TEST_F(NotebookFigures, SavedAsANotebookWithTheReference)
{
    EXPECT_FALSE(dlg.m_session.UseReference(dir.File("clean.png")));
    dlg.Choose(dir.File("steps.ipynb"));
    dlg.OnCommand(ID_STEPS_SAVE_NOTEBOOK);
    EXPECT_TRUE(dlg.messages.empty());
    const std::vector<unsigned char> bytes = testsupport::ReadBytes(dir.File("steps.ipynb"));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("\"nbformat\": 4"), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("clean.png"), std::string::npos);
    EXPECT_NE(text.find("## 第 2 步：固定阈值"), std::string::npos);
}

} // namespace
