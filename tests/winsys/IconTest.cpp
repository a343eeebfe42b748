// The main icon, on the window of a running dialog.
#include "winsys/Icon.h"
#include "res/resource.h"
#include "winsys/Dialog.h"
#include "winsys/DialogWindow.h"

#include <QIcon>

#include <gtest/gtest.h>

namespace {

TEST(Icon, MainIconHasItsSizes)
{
    const winsys::Icon icon = winsys::Icon::Load(IDR_MAINFRAME);
    ASSERT_FALSE(icon.IsNull());
    const QList<QSize> sizes = icon.Get().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    // The number 4711 must give a null Icon, and a default-made Icon must hand out a null QIcon.
    EXPECT_TRUE(winsys::Icon::Load(4711).IsNull());
    EXPECT_TRUE(winsys::Icon().Get().isNull());
}

class IconDialog : public winsys::Dialog
{
public:
    IconDialog() : winsys::Dialog(IDD_MAIN_DIALOG) {}
    QIcon seen;

protected:
    bool OnInitDialog() override
    {
        winsys::Dialog::OnInitDialog();
        SetIcon(winsys::Icon::Load(IDR_MAINFRAME), true);
        SetIcon(winsys::Icon::Load(IDR_MAINFRAME), false);
        // Copied into a member here, inside the run, so the test can still look at it after
        // DoModal has returned.
        seen = Window()->windowIcon();
        EndDialog(IDOK);
        return true;
    }
};

TEST(Icon, BecomesTheWindowIcon)
{
    IconDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.seen.isNull());
    // 32x32 is a size the test above does not ask for; finding it on the window's icon shows that
    // this size too survives both SetIcon calls.
    EXPECT_TRUE(dlg.seen.availableSizes().contains(QSize(32, 32)));
}

} // namespace
