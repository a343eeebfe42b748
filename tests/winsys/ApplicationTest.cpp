// Start-up: what the application is given before its InitInstance runs. Runs without the
// test main's QApplication, because RunApplication makes its own.
#include "winsys/Application.h"
#include "panes/Pane.h"
#include "res/resource.h"
#include "tests/support/PicturePixels.h"
#include "winsys/Dialog.h"
#include "winsys/FileDialog.h"
#include "winsys/Icon.h"
#include "winsys/MessageBox.h"

#include <QApplication>
#include <QCursor>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A Qt message handler is a plain function pointer and carries no state, so the texts are gathered
// in a global.
std::vector<std::string> g_warnings;

void Collect(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings.push_back(text.toStdString());
}

// Copies what it finds during InitInstance into fields, because the QApplication no longer exists
// when the test looks at them.
class ProbeApp : public winsys::Application
{
public:
    bool InitInstance() override
    {
        ran = true;
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        hasApplication = app != nullptr;
        name = QCoreApplication::applicationName().toStdString();
        version = QCoreApplication::applicationVersion().toStdString();
        ok = QCoreApplication::translate("QPlatformTheme", "OK").toStdString();
        highDpi = QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling);
        arguments = QCoreApplication::arguments().join(QLatin1Char(' ')).toStdString();
        quitsWithLastWindow = QApplication::quitOnLastWindowClosed();
        {
            winsys::WaitCursor wait;
            // Without an override cursor the pointer is null. The arrow recorded instead makes the
            // test's comparison fail rather than crash.
            waitShape = QGuiApplication::overrideCursor()
                            ? QGuiApplication::overrideCursor()->shape()
                            : Qt::ArrowCursor;
        }
        cursorRestored = QGuiApplication::overrideCursor() == nullptr;
        // The test expects RunApplication to return 0 after this false.
        return false;
    }

    // The starting values differ from what the test expects, so a field that was not filled in
    // fails its check.
    bool ran = false, hasApplication = false, highDpi = false, quitsWithLastWindow = true;
    bool cursorRestored = false;
    std::string name, version, ok, arguments;
    Qt::CursorShape waitShape = Qt::ArrowCursor;
};

TEST(Application, PreparesQtThenRunsInitInstance)
{
    ProbeApp probe;
    EXPECT_EQ(winsys::RunApplication(probe, "/usr/bin/lumivex"), 0);
    // The other fields mean nothing if InitInstance did not run, so the test stops here in that
    // case.
    ASSERT_TRUE(probe.ran);
    EXPECT_TRUE(probe.hasApplication);
    EXPECT_EQ(probe.name, "Lumivex");
    EXPECT_EQ(probe.version, "1.0.0.1");
    EXPECT_EQ(probe.ok, "确定");
    EXPECT_TRUE(probe.highDpi);
    EXPECT_EQ(probe.arguments, "/usr/bin/lumivex");
    EXPECT_FALSE(probe.quitsWithLastWindow);
    EXPECT_EQ(probe.waitShape, Qt::WaitCursor);
    EXPECT_TRUE(probe.cursorRestored);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

// The command flow's tests run like this: no window system at all.
TEST(Application, WithoutAWindowSystemNothingShowsAndNothingFails)
{
    // Everything below must run in a process without an application object, and the test above
    // checks that RunApplication leaves none behind.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    {
        winsys::WaitCursor wait;
    }
    EXPECT_TRUE(winsys::Icon::Load(IDR_MAINFRAME).IsNull());
    // With no window to run, the dialog reports -1 and the file dialog below reports a cancel, so
    // a caller takes neither for a confirmed answer.
    EXPECT_EQ(winsys::Dialog(IDD_MAIN_DIALOG).DoModal(), -1);
    std::string path;
    const winsys::FileDialogRequest request{true, "jpg", nullptr, 0, "A|*.a||", nullptr};
    EXPECT_EQ(winsys::RunFileDialog(request, nullptr, path), IDCANCEL);
    panes::Pane pane;
    const unsigned char pixel = 9;
    pane.Draw(picture::Picture::FromPixels({1, 1, 1, &pixel, 1}));
    // The grey value 9 is repeated in red, green and blue under full alpha, which gives ff 09 09
    // 09.
    EXPECT_EQ(testsupport::PixelAt(pane.Shown(), 0, 0), 0xff090909u);

    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    winsys::ShowMessageBox(nullptr, "正文", "标题");
    winsys::TraceWarning("警告: 对话框创建失败，应用程序将意外终止。\n");
    // Put back before the assertions, because a failing ASSERT leaves the test at once and Collect
    // would stay installed.
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_warnings.size(), 2u);
    EXPECT_NE(g_warnings[0].find("正文"), std::string::npos);
    // The line break that ends the traced text is not part of the warning.
    EXPECT_EQ(g_warnings[1], "警告: 对话框创建失败，应用程序将意外终止。");
}

TEST(Application, SettingsKeyIsTheOrganisation)
{
    winsys::SetSettingsKey("应用程序向导生成的本地应用程序");
    EXPECT_EQ(QCoreApplication::organizationName(),
              QStringLiteral("应用程序向导生成的本地应用程序"));
}

} // namespace
