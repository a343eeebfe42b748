// The message box and the Chinese texts of Qt's own buttons.
#include "tests/support/ModalDriver.h"

#include "res/resource.h"
#include "winsys/Dialog.h"
#include "winsys/DialogWindow.h"
#include "winsys/MessageBox.h"
#include "winsys/Translations.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

using testsupport::ModalDriver;

struct Seen
{
    QString title, text, button;
    int buttons = 0;
    // Starts as Critical because the first test expects NoIcon: a box that was never read cannot
    // pass by its starting value.
    QMessageBox::Icon icon = QMessageBox::Critical;
    QWidget* parent = nullptr;
};

// Records what the box shows, then presses its one button.
void ReadAndDismiss(QWidget* modal, Seen& seen)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.buttons = box->buttons().size();
    seen.button = box->buttons().value(0) ? box->buttons().value(0)->text() : QString();
    seen.icon = box->icon();
    seen.parent = box->parentWidget();
    // Clicked last: the click ends the box's run and lets the blocked ShowMessageBox call return,
    // so the fields above are read while the box is still up.
    box->buttons().value(0)->click();
}

class MessageBoxTest : public testing::Test
{
protected:
    // The expected button text 确定 depends on these translations. A fatal failure here keeps the
    // test body from running.
    void SetUp() override { ASSERT_TRUE(winsys::InstallChineseTranslations()); }
};

TEST_F(MessageBoxTest, ShowsTextCaptionAndOneOkButtonWithoutIcon)
{
    Seen seen;
    ModalDriver driver;
    // Registered before Run, because ShowMessageBox blocks until the box is dismissed and the
    // handler has to act from inside that call.
    driver.OnMessageBox([&seen](QMessageBox* box) { ReadAndDismiss(box, seen); });
    driver.Run([] { winsys::ShowMessageBox(nullptr, "请先打开图片！", "提示", 0); });
    EXPECT_EQ(seen.title, QStringLiteral("提示"));
    EXPECT_EQ(seen.text, QStringLiteral("请先打开图片！"));
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(seen.button, QStringLiteral("确定"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.parent, nullptr);
}

TEST_F(MessageBoxTest, TextIsShownAsWritten)
{
    Seen seen;
    ModalDriver driver;
    driver.OnMessageBox([&seen](QMessageBox* box) { ReadAndDismiss(box, seen); });
    // The tags and the ampersand must come back from text() unchanged, neither escaped nor
    // stripped.
    driver.Run([] { winsys::ShowMessageBox(nullptr, "<b>a.png</b> & b", "提示"); });
    EXPECT_EQ(seen.text, QStringLiteral("<b>a.png</b> & b"));
}

// The parameter dialog runs modally, the main dialog as an application window.
class MessageBoxOwner : public MessageBoxTest, public testing::WithParamInterface<int>
{
};

TEST_P(MessageBoxOwner, IsTheRunningDialog)
{
    winsys::Dialog dlg(GetParam());
    Seen seen;
    QWidget* window = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    ModalDriver driver;
    // The runs nest: this handler works inside the dialog's run and blocks in ShowMessageBox until
    // the second handler has dismissed the box. Only then does close() end the dialog, which gives
    // the IDCANCEL expected below.
    driver.OnDialog([&](QWidget* running) {
        window = running;
        winsys::ShowMessageBox(&dlg, "文字", "标题");
        running->close();
    });
    driver.OnMessageBox([&](QMessageBox* box) {
        // Read before the box is dismissed. The variable starts as NonModal, so the check at the
        // end fails if this handler never ran.
        modality = box->windowModality();
        ReadAndDismiss(box, seen);
    });
    EXPECT_EQ(driver.Run(dlg), IDCANCEL);
    EXPECT_NE(window, nullptr);
    EXPECT_EQ(seen.parent, window);
    EXPECT_EQ(seen.title, QStringLiteral("标题"));
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, MessageBoxOwner,
                         testing::Values(IDD_PARAMETER_INPUT, IDD_MAIN_DIALOG));

} // namespace
