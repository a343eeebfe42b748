// The panes' context menus: their items and keys as the templates give them, and how a
// right-click, the Menu key and a Ctrl+click reach the dialog's commands.
#include "tests/support/ModalDriver.h"

#include "panes/Pane.h"
#include "panes/PaneControl.h"
#include "panes/PaneWidget.h"
#include "res/Templates.h"
#include "res/resource.h"
#include "winsys/ContextMenu.h"
#include "winsys/DataExchange.h"
#include "winsys/Dialog.h"
#include "winsys/DialogWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QtTest/QTest>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The black frames are panes, as the application registers them.
[[maybe_unused]] const bool kPanesRegistered = (panes::RegisterPaneControls(), true);

using testsupport::ModalDriver;

struct Item
{
    std::string text; // "" for a separator
    int command;

    bool operator==(const Item& other) const
    {
        return text == other.text && command == other.command;
    }
    friend std::ostream& operator<<(std::ostream& out, const Item& item)
    {
        return out << '"' << item.text << "\" " << item.command;
    }
};

std::vector<Item> ItemsOf(const QMenu& menu)
{
    std::vector<Item> items;
    for (const QAction* action : menu.actions())
        items.push_back(
            {action->isSeparator() ? "" : action->text().toStdString(), action->data().toInt()});
    return items;
}

const res::AcceleratorTable* MainKeys()
{
    return res::FindAccelerators(IDD_MAIN_DIALOG);
}

// The window says which items carry a check mark and which one is set; the rest stay plain.
TEST(PaneMenu, CheckItemsShowTheWindowsState)
{
    for (const bool keepAspect : {false, true}) {
        QMenu menu;
        winsys::BuildContextMenu(
            *res::FindMenu(IDR_SOURCE_PANE_MENU), MainKeys(), menu, [](int) {}, 0,
            [keepAspect](int id) -> std::optional<bool> {
                if (id == ID_VIEW_KEEP_ASPECT)
                    return keepAspect;
                return std::nullopt;
            });
        for (const QAction* action : menu.actions()) {
            const bool aspect = action->data().toInt() == ID_VIEW_KEEP_ASPECT;
            EXPECT_EQ(action->isCheckable(), aspect) << action->text().toStdString();
            EXPECT_EQ(action->isChecked(), aspect && keepAspect) << action->text().toStdString();
        }
    }
}

TEST(PaneMenu, ItemsShowTheMainWindowsKeysForTheirCommands)
{
    struct Case
    {
        int menuId;
        int ctrlClickCommand; // as the main template's pane has it
        std::vector<Item> items;
    };
    const Case cases[] = {
        {IDR_SOURCE_PANE_MENU,
         res::FindControlMenu(IDD_MAIN_DIALOG, IDC_PICTURE_SRC)->ctrlClickCommand,
         {{"从此处区域生长…\tCtrl+单击", ID_REGION_GROWING_HERE},
          {"粘贴为原图\tCtrl+V", ID_EDIT_PASTE},
          {"复制原图", ID_COPY_SOURCE},
          {"直方图对比\tCtrl+H", ID_VIEW_HISTOGRAM_COMPARE},
          {"实验步骤\tCtrl+L", ID_VIEW_NOTEBOOK},
          {"", 0},
          {"适应窗口\tCtrl+0", ID_VIEW_WHOLE},
          {"保持宽高比", ID_VIEW_KEEP_ASPECT},
          {"实际像素 (1:1)\tCtrl+1", ID_VIEW_ACTUAL_PIXELS}}},
        {IDR_RESULT_PANE_MENU,
         0,
         {{"将结果作为原图\tCtrl+R", ID_RESULT_AS_SOURCE},
          {"复制结果\tCtrl+C", ID_EDIT_COPY},
          {"显示差异\tCtrl+D", ID_VIEW_DIFFERENCE},
          {"叠加到原图", ID_VIEW_OVERLAY},
          {"直方图对比\tCtrl+H", ID_VIEW_HISTOGRAM_COMPARE},
          {"实验步骤\tCtrl+L", ID_VIEW_NOTEBOOK},
          {"", 0},
          {"适应窗口\tCtrl+0", ID_VIEW_WHOLE},
          {"保持宽高比", ID_VIEW_KEEP_ASPECT},
          {"实际像素 (1:1)\tCtrl+1", ID_VIEW_ACTUAL_PIXELS}}},
    };
    for (const Case& c : cases) {
        QMenu menu;
        std::vector<int> sent;
        winsys::BuildContextMenu(
            *res::FindMenu(c.menuId), MainKeys(), menu, [&sent](int id) { sent.push_back(id); },
            c.ctrlClickCommand);
        EXPECT_EQ(ItemsOf(menu), c.items) << "menu " << c.menuId;
        std::vector<int> commands;
        for (QAction* action : menu.actions())
            if (!action->isSeparator()) {
                action->trigger();
                commands.push_back(action->data().toInt());
            }
        EXPECT_EQ(sent, commands) << "each item sends its own command";
        // The keys are shown only: the menu's actions take none, so the window's own
        // shortcuts stay the only ones.
        for (const QAction* action : menu.actions())
            EXPECT_TRUE(action->shortcut().isEmpty());
    }
}

TEST(PaneMenu, WithoutKeysTheTextsAreBare)
{
    QMenu menu;
    winsys::BuildContextMenu(*res::FindMenu(IDR_RESULT_PANE_MENU), nullptr, menu, [](int) {});
    EXPECT_EQ(menu.actions().at(0)->text().toStdString(), "将结果作为原图");
}

// The main template with its panes attached, recording the commands it receives.
class PaneDialog : public winsys::Dialog
{
public:
    PaneDialog() : winsys::Dialog(IDD_MAIN_DIALOG) {}

    bool OnCommand(int id) override
    {
        received.push_back(id);
        return winsys::Dialog::OnCommand(id);
    }
    void DoDataExchange(winsys::DataExchange& dx) override
    {
        panes::Attach(dx, IDC_PICTURE_SRC, source);
        panes::Attach(dx, IDC_PICTURE_DST, result);
    }
    panes::PaneWidget* PaneControl(int id) const
    {
        return qobject_cast<panes::PaneWidget*>(Window()->Control(id));
    }

    panes::Pane source, result;
    std::vector<int> received;
};

QMenu* OpenPopup()
{
    QCoreApplication::processEvents();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Chooses the item with this command in the open menu and lets the queued command arrive.
void Choose(QMenu* menu, int command)
{
    for (QAction* action : menu->actions())
        if (action->data().toInt() == command) {
            action->trigger();
            menu->close();
        }
    testsupport::Settle();
}

TEST(PaneMenu, RightClickMenuKeyAndCtrlClickReachTheDialog)
{
    PaneDialog dlg;
    std::vector<std::vector<Item>> opened;
    ModalDriver driver;
    driver.OnDialog([&](QWidget*) {
        dlg.source.Draw(picture::Picture::FromPixels(
            {100, 50, 1, std::vector<unsigned char>(5000, 90).data(), 100}));
        testsupport::Settle();
        panes::PaneWidget* left = dlg.PaneControl(IDC_PICTURE_SRC);
        panes::PaneWidget* right = dlg.PaneControl(IDC_PICTURE_DST);
        ASSERT_TRUE(left && right);

        // A right-click on the left pane, a quarter of the way in: its menu, and the pixel.
        const QPoint quarter(left->width() / 4, left->height() / 4);
        QContextMenuEvent click(QContextMenuEvent::Mouse, quarter, left->mapToGlobal(quarter));
        QCoreApplication::sendEvent(left, &click);
        QMenu* menu = OpenPopup();
        ASSERT_TRUE(menu);
        opened.push_back(ItemsOf(*menu));
        int x = -1, y = -1;
        EXPECT_TRUE(dlg.source.ChosenPixel(x, y));
        EXPECT_EQ(x, int((quarter.x() + 0.5) * 100 / left->width()));
        EXPECT_EQ(y, int((quarter.y() + 0.5) * 50 / left->height()));
        Choose(menu, ID_REGION_GROWING_HERE);

        // The Menu key, which Qt sends to the focused control, opens the menu of the pane
        // under the pointer.
        QCursor::setPos(right->mapToGlobal(right->rect().center()));
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(1, 1));
        QCoreApplication::sendEvent(
            dlg.Window()->focusWidget() ? dlg.Window()->focusWidget() : dlg.Window(), &key);
        menu = OpenPopup();
        ASSERT_TRUE(menu);
        opened.push_back(ItemsOf(*menu));
        Choose(menu, ID_RESULT_AS_SOURCE);

        // Away from the panes the key opens nothing.
        QCursor::setPos(dlg.Window()->mapToGlobal(QPoint(2, dlg.Window()->height() - 2)));
        QCoreApplication::sendEvent(dlg.Window(), &key);
        EXPECT_FALSE(OpenPopup());

        // Ctrl+click on the left pane sends its command; on the right pane it is no choice.
        QTest::mouseClick(left, Qt::LeftButton, Qt::ControlModifier,
                          QPoint(left->width() - 1, left->height() - 1));
        QTest::mouseClick(right, Qt::LeftButton, Qt::ControlModifier, right->rect().center());
        testsupport::Settle();
        EXPECT_TRUE(dlg.source.ChosenPixel(x, y));
        EXPECT_EQ(x, 99);
        EXPECT_EQ(y, 49);
        dlg.EndDialog(IDCANCEL);
    });
    driver.Run(dlg);

    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].front().command, ID_REGION_GROWING_HERE);
    EXPECT_EQ(opened[1].front().command, ID_RESULT_AS_SOURCE);
    const std::vector<int> expected = {ID_REGION_GROWING_HERE, ID_RESULT_AS_SOURCE,
                                       ID_REGION_GROWING_HERE};
    EXPECT_EQ(dlg.received, expected);
}

} // namespace
