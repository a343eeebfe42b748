// The menu bar from the keyboard alone: Alt or F10, the arrows, Enter and Esc.
#include "tests/support/ModalDriver.h"

#include "res/resource.h"
#include "winsys/Dialog.h"
#include "winsys/DialogWindow.h"

#include <QApplication>
#include <QMenuBar>
#include <QWindow>
#include <QtTest/QTest>

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testsupport::ModalDriver;

// The main window's template; records every command that reaches it.
class CommandRecorder : public winsys::Dialog
{
public:
    CommandRecorder() : winsys::Dialog(IDD_MAIN_DIALOG) {}

    bool OnCommand(int id) override
    {
        if (id != IDCANCEL)
            commands.push_back(id);
        return winsys::Dialog::OnCommand(id);
    }

    std::vector<int> commands;
};

// A key as the user presses it: to the open menu if there is one, else to the window, through
// the same path as a real key (shortcuts included).
void Press(Qt::Key key, QWidget* window)
{
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick((popup ? popup : window)->windowHandle(), key);
}

struct KeyCase
{
    const char* name;
    std::vector<Qt::Key> keys;
    std::vector<int> commands; // what reached the window
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

const KeyCase kKeyCases[] = {
    {"AltDownEnter", {Qt::Key_Alt, Qt::Key_Down, Qt::Key_Return}, {ID_RGB_TO_GRAY}},
    {"AltEnterDownEnter",
     {Qt::Key_Alt, Qt::Key_Return, Qt::Key_Down, Qt::Key_Return},
     {ID_HIST_EQUALIZE}},
    {"AltRightDownDownEnter",
     {Qt::Key_Alt, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
     {ID_DILATION}},
    {"AltIntoASubmenu",
     {Qt::Key_Alt, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down,
      Qt::Key_Return},
     {ID_ADAPTIVE_THRESHOLD}},
    {"F10DownEnter", {Qt::Key_F10, Qt::Key_Down, Qt::Key_Return}, {ID_RGB_TO_GRAY}},
    {"F10LeftLeftEnterOnTheItemWithoutACommand",
     {Qt::Key_F10, Qt::Key_Left, Qt::Key_Left, Qt::Key_Return},
     {0}},
    {"F10LeftDownEnterOnTheStepsMenu",
     {Qt::Key_F10, Qt::Key_Left, Qt::Key_Down, Qt::Key_Return},
     {ID_EDIT_UNDO}},
    {"F10RightDownEnter", {Qt::Key_F10, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, {ID_EROSION}},
    {"AltEscape", {Qt::Key_Alt, Qt::Key_Escape}, {}},
    {"F10Escape", {Qt::Key_F10, Qt::Key_Escape}, {}},
    {"AltDownEscapeEscape", {Qt::Key_Alt, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Escape}, {}},
};

class MenuKeys : public testing::TestWithParam<KeyCase>
{
};

// After the keys the window still runs and takes no more menu keys: a further Esc ends it.
TEST_P(MenuKeys, RunTheChosenCommandAndEscLeavesTheMenuBarOnly)
{
    const KeyCase& c = GetParam();
    CommandRecorder dlg;
    ModalDriver driver;
    driver.OnDialog([&](QWidget* window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        for (Qt::Key key : c.keys)
            Press(key, window);
        EXPECT_EQ(dlg.commands, c.commands);
        EXPECT_TRUE(window->isVisible()) << "the keys ended the program";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu is still open";
        EXPECT_FALSE(dlg.Window()->MenuBar()->hasFocus()) << "the menu bar kept the keyboard";
        Press(Qt::Key_Escape, window);
    });
    EXPECT_EQ(driver.Run(dlg), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeys, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
