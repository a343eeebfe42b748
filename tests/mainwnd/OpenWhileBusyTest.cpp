// While a picture is being decoded the window thread goes on: timers run and windows repaint,
// under the wait cursor; the open's outcome is the same as if it had waited.
#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TestSupport.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

using namespace testsupport;

namespace {

TEST(OpenWhileBusy, WindowThreadRunsUnderTheWaitCursor)
{
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    FlowHarness dlg;
    cv::imwrite(dir.File("small.png"), NaturalImage(20, 30, 1));
    dlg.Open(dir.File("small.png"));
    // Some tens of milliseconds for each decoder, against a timer of none.
    const cv::Mat photo = NaturalImage(3000, 4000, 2);
    const std::string large = dir.File("large.jpg");
    ASSERT_TRUE(cv::imwrite(large, photo));

    bool sawOpening = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // The open is under way and has not yet taken the large picture.
        if (QGuiApplication::overrideCursor() && dlg.m_srcImage.size() != photo.size() &&
            !sawOpening) {
            sawOpening = true;
            if (const QCursor* shown = QGuiApplication::overrideCursor())
                cursor = shown->shape();
        }
    });
    tick.start(0);
    dlg.Open(large);
    tick.stop();

    EXPECT_TRUE(sawOpening) << "the window thread waited for the decoders";
    EXPECT_EQ(cursor, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is restored";
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_EQ(dlg.m_srcImage.size(), photo.size());
    EXPECT_EQ(dlg.m_srcPicture.Shown().Width(), photo.cols);
}

} // namespace
