// The ways in that a desktop offers, on the real main window: a picture named at start, files
// dropped on the window, Ctrl+O and Ctrl+S, and the folders the file dialogs start in.
#include "tests/mainwnd/FlowHarness.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"

#include "winsys/DialogWindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSettings>
#include <QGuiApplication>
#include <QtTest/QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

using namespace testsupport;

namespace {

constexpr int kStateLimitMs = 10000; // a bound for failing, not an expected duration

// Records whether the window was on the screen when each message came.
class DesktopHarness : public FlowHarness
{
public:
    std::vector<bool> windowShownAtMessage;

protected:
    void ShowMessage(const std::string& text, const std::string& caption) override
    {
        windowShownAtMessage.push_back(Window() && Window()->isVisible());
        FlowHarness::ShowMessage(text, caption);
    }
};

// A fresh working folder, two pictures in a folder of their own, a file that is no picture,
// and settings of their own under the application's names.
class Desktop : public testing::Test
{
protected:
    Desktop() : album(dir.File("相册 一")), cwdPath(MakeFolder(dir.File("cwd"))), cwd(cwdPath)
    {
        MakeFolder(album);
        cv::imwrite(album + "/a.png", NaturalImage(40, 60, 1));
        cv::imwrite(album + "/b.png", NaturalImage(50, 30, 2));
        WriteBytes(dir.File("text.jpg"), {'n', 'o', 't', '\n'});
        QCoreApplication::setOrganizationName(QStringLiteral("应用程序向导生成的本地应用程序"));
        QCoreApplication::setApplicationName(QStringLiteral("Lumivex"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromUtf8(dir.File("config").c_str()));
    }
    ~Desktop() override
    {
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(QString());
    }

    static std::string MakeFolder(const std::string& path)
    {
        std::filesystem::create_directories(path);
        return path;
    }

    // The messages the open dialog's route gives for this file.
    static std::vector<FlowHarness::Message> MessagesOfOpening(const std::string& path)
    {
        FlowHarness reference;
        reference.Open(path);
        return reference.messages;
    }

    // Runs the main window modally; 'step' acts on it, then the window is closed.
    static void RunWindow(FlowHarness& dlg, const std::function<void(QWidget*)>& step)
    {
        ModalDriver driver;
        driver.OnDialog([&step](QWidget* window) {
            step(window);
            static_cast<QDialog*>(window)->reject();
        });
        EXPECT_EQ(driver.Run(dlg), IDCANCEL);
    }

    TempDir dir;
    std::string album;
    std::string cwdPath;
    ScopedWorkingDir cwd;
};

TEST_F(Desktop, PictureNamedAtStartOpensOnceTheWindowIsShownAsFromTheDialog)
{
    struct Case
    {
        const char* name;
        std::string path;
    };
    for (const Case& c :
         {Case{"a picture", album + "/a.png"}, Case{"a missing file", dir.File("gone.jpg")},
          Case{"a file that is no picture", dir.File("text.jpg")}}) {
        SCOPED_TRACE(c.name);
        const std::vector<FlowHarness::Message> expected = MessagesOfOpening(c.path);
        DesktopHarness dlg;
        dlg.OpenAtStart(c.path);
        const bool opens = c.path == album + "/a.png";
        RunWindow(dlg, [&](QWidget*) {
            // Done, or under way (the wait cursor): a picture is taken once decoded.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return !dlg.m_imagePath.empty() || !dlg.messages.empty() ||
                           QGuiApplication::overrideCursor();
                },
                kStateLimitMs));
        });
        // A file that does not open is not an opened picture: the start stays a fresh one.
        EXPECT_EQ(dlg.m_imagePath, opens ? c.path : std::string());
        EXPECT_EQ(dlg.m_isLoaded, opens);
        EXPECT_EQ(dlg.messages, expected);
        for (bool shown : dlg.windowShownAtMessage)
            EXPECT_TRUE(shown) << "the message came before the window was shown";
        EXPECT_TRUE(SameImage(dlg.m_srcImage, cv::imread(c.path, cv::IMREAD_COLOR)));
        EXPECT_EQ(dlg.m_srcPicture.Shown().IsNull(), c.path != album + "/a.png");
        EXPECT_TRUE(dlg.fileDialogs.empty());
    }

    DesktopHarness none;
    RunWindow(none, [](QWidget*) { Settle(); });
    EXPECT_FALSE(none.m_isLoaded);
    EXPECT_TRUE(none.m_imagePath.empty());
    EXPECT_TRUE(none.messages.empty());
}

// Drops the addresses on the left pane, as a file manager would.
void DropOn(QWidget* window, const QList<QUrl>& urls)
{
    QWidget* pane = static_cast<winsys::DialogWindow*>(window)->Control(IDC_PICTURE_SRC);
    ASSERT_NE(pane, nullptr);
    QMimeData data;
    data.setUrls(urls);
    const QPoint inside(pane->width() / 2, pane->height() / 2);
    QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane, &drop);
    ASSERT_TRUE(drop.isAccepted());
}

QUrl Local(const std::string& path)
{
    return QUrl::fromLocalFile(QString::fromUtf8(path.c_str()));
}

TEST_F(Desktop, OneDroppedPictureOpensAndAnyOtherDropOnlySaysWhy)
{
    const std::string a = album + "/a.png", b = album + "/b.png";
    struct Case
    {
        const char* name;
        QList<QUrl> urls;
        std::string opens; // empty: refused with a message
    };
    const std::vector<Case> cases = {
        {"one picture", {Local(b)}, b},
        // Refused by the gate: not an opened picture, so the one of before stays.
        {"a file that is no picture", {Local(dir.File("text.jpg"))}, ""},
        {"two pictures", {Local(a), Local(b)}, ""},
        {"a folder", {Local(album)}, ""},
        {"a web address", {QUrl(QStringLiteral("https://example.org/b.png"))}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopHarness dlg;
        dlg.Open(a);
        ASSERT_TRUE(dlg.messages.empty());
        RunWindow(dlg, [&](QWidget* window) {
            DropOn(window, c.urls);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return dlg.m_imagePath != a || !dlg.messages.empty(); }, kStateLimitMs));
        });
        if (c.opens.empty()) {
            ASSERT_EQ(dlg.messages.size(), 1u);
            EXPECT_EQ(dlg.messages[0].caption, "提示");
            EXPECT_EQ(dlg.m_imagePath, a);
            EXPECT_TRUE(SameImage(dlg.m_srcImage, cv::imread(a, cv::IMREAD_COLOR)));
        } else {
            EXPECT_EQ(dlg.m_imagePath, c.opens);
            EXPECT_EQ(dlg.messages, MessagesOfOpening(c.opens));
            EXPECT_TRUE(SameImage(dlg.m_srcImage, cv::imread(c.opens, cv::IMREAD_COLOR)));
        }
        EXPECT_EQ(dlg.fileDialogs.size(), 1u) << "only the first open used the dialog";
    }
}

TEST_F(Desktop, CtrlOAndCtrlSRunTheButtonsHandlers)
{
    DesktopHarness dlg;
    RunWindow(dlg, [&](QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, kStateLimitMs));
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.messages.empty(); }, kStateLimitMs));
        EXPECT_EQ(dlg.messages[0].text, "请先打开图片！");
        EXPECT_TRUE(dlg.fileDialogs.empty());
        QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.fileDialogs.empty(); }, kStateLimitMs));
        EXPECT_TRUE(dlg.fileDialogs[0].open);
    });
    EXPECT_EQ(dlg.messages.size(), 1u);
}

// Where the next open and save dialogs of a dialog start.
struct StartFolders
{
    std::string open, save;
};

StartFolders StartFoldersOf(FlowHarness& dlg)
{
    dlg.fileDialogFolders.clear();
    dlg.onFileDialog = [](const winsys::FileDialogRequest&, std::string&) { return IDCANCEL; };
    dlg.OnBnClickedOpen();
    dlg.OnBnClickedSave();
    EXPECT_EQ(dlg.fileDialogFolders.size(), 2u) << "a dialog did not show (no result yet?)";
    dlg.fileDialogFolders.resize(2);
    return {dlg.fileDialogFolders[0], dlg.fileDialogFolders[1]};
}

TEST_F(Desktop, DialogsStartInTheRememberedFoldersAlsoAfterARestart)
{
    const std::string saved = MakeFolder(dir.File("输出 目录"));
    const std::string other = MakeFolder(dir.File("other"));
    WriteBytes(other + "/bad.png", {'b', 'a', 'd'});
    {
        FlowHarness dlg;
        dlg.realRedraw = true; // a save writes what the right pane shows
        dlg.Open(album + "/a.png");
        ASSERT_TRUE(dlg.OnCommand(ID_RGB_TO_GRAY));
        ASSERT_TRUE(dlg.messages.empty());
        EXPECT_TRUE(FileExists(cwdPath + "/result.png"));
        EXPECT_FALSE(FileExists(album + "/result.png"));
        StartFolders folders = StartFoldersOf(dlg);
        EXPECT_EQ(folders.open, album);
        EXPECT_EQ(folders.save, cwdPath) << "nothing saved yet";

        // A file that opened no picture is not the last picture opened; a refused save is no
        // save.
        dlg.Open(other + "/bad.png");
        dlg.Open(album + "/a.png");
        dlg.SaveAs(saved + "/out.xyz");
        ASSERT_EQ(dlg.messages.size(), 2u);
        EXPECT_EQ(StartFoldersOf(dlg).save, cwdPath);

        dlg.SaveAs(saved + "/灰度.png");
        ASSERT_EQ(dlg.messages.size(), 2u);
        folders = StartFoldersOf(dlg);
        EXPECT_EQ(folders.open, album);
        EXPECT_EQ(folders.save, saved);
    }

    // A restart: a new window reads the folders back from the settings file.
    const QString file =
        QString::fromUtf8(dir.File("config/应用程序向导生成的本地应用程序/Lumivex.conf").c_str());
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("folders/open").toString(),
              QString::fromUtf8(album.c_str()));
    FlowHarness restarted;
    restarted.realRedraw = true;
    restarted.Open(album + "/b.png");
    restarted.OnCommand(ID_RGB_TO_GRAY);
    StartFolders folders = StartFoldersOf(restarted);
    EXPECT_EQ(folders.open, album);
    EXPECT_EQ(folders.save, saved);

    // A remembered folder that is gone gives way to the working folder.
    std::filesystem::remove_all(saved);
    folders = StartFoldersOf(restarted);
    EXPECT_EQ(folders.open, album);
    EXPECT_EQ(folders.save, cwdPath);
}

// Without the organisation set at start-up (as in the other tests) nothing is written anywhere.
TEST_F(Desktop, WithoutTheOrganisationNothingIsRemembered)
{
    QCoreApplication::setOrganizationName(QString());
    FlowHarness dlg;
    dlg.Open(album + "/a.png");
    dlg.OnBnClickedOpen();
    ASSERT_EQ(dlg.fileDialogFolders.size(), 2u);
    EXPECT_EQ(dlg.fileDialogFolders[1], cwdPath);
    EXPECT_FALSE(std::filesystem::exists(dir.File("config")));
}

} // namespace
