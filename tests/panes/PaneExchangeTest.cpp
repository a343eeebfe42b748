// The data exchange attaches picture panes to their controls for as long as the window lives.
#include "tests/support/ModalDriver.h"

#include "panes/Pane.h"
#include "panes/PaneWidget.h"
#include "panes/PaneControl.h"
#include "res/resource.h"
#include "winsys/DataExchange.h"
#include "winsys/Dialog.h"
#include "winsys/DialogWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace winsystest {
namespace {

// The black frames are panes, as the application registers them.
[[maybe_unused]] const bool kPanesRegistered = (panes::RegisterPaneControls(), true);

using testsupport::ModalDriver;

// Queues a key press and release instead of sending them, so they are handled by the event loop
// after the calling callback has returned. The event queue takes ownership of both events.
void PressKeyLater(QWidget* target, int key)
{
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

class TwoPaneDialog : public winsys::Dialog
{
public:
    TwoPaneDialog() : winsys::Dialog(IDD_MAIN_DIALOG) {}

    panes::Pane m_source;
    panes::Pane m_result;

protected:
    void DoDataExchange(winsys::DataExchange& dx) override
    {
        // The base class exchanges its data first, then each pane is bound to its control by ID.
        winsys::Dialog::DoDataExchange(dx);
        panes::Attach(dx, IDC_PICTURE_SRC, m_source);
        panes::Attach(dx, IDC_PICTURE_DST, m_result);
    }
};

TEST(PaneExchange, AttachesEachPaneToItsOwnControl)
{
    TwoPaneDialog dlg;
    ModalDriver driver;
    // Runs while the dialog is open, the time in which its controls exist and can be compared with
    // the panes.
    driver.OnDialog([&](QWidget* dialog) {
        // The cast yields null if the control was created as some other widget class, which the
        // assertions below catch.
        auto* source = qobject_cast<panes::PaneWidget*>(dlg.Window()->Control(IDC_PICTURE_SRC));
        auto* result = qobject_cast<panes::PaneWidget*>(dlg.Window()->Control(IDC_PICTURE_DST));
        ASSERT_NE(source, nullptr);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(source->BoundPane(), &dlg.m_source);
        EXPECT_EQ(result->BoundPane(), &dlg.m_result);
        // Attaching must also hand the control's size to the view, before any picture is drawn.
        EXPECT_EQ(dlg.m_source.View().PaneWidth(), source->width());
        EXPECT_EQ(dlg.m_result.View().PaneHeight(), result->height());
        // Reading the controls back keeps the same attachment.
        EXPECT_TRUE(dlg.UpdateData(true));
        EXPECT_EQ(source->BoundPane(), &dlg.m_source);
        // Escape closes the dialog, which lets Run below return IDCANCEL.
        PressKeyLater(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(driver.Run(dlg), IDCANCEL);
    // The dialog object outlives its window, so its panes can still be asked after Run.
    EXPECT_FALSE(dlg.m_source.IsAttached()) << "a pane must not outlive its control's window";
    EXPECT_FALSE(dlg.m_result.IsAttached());
}

} // namespace
} // namespace winsystest
