// Drops from a file manager: what a list of addresses holds, and which drags a window offers
// to take.
#include "winsys/FileDrop.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using winsys::DropKind;

QUrl Local(const std::string& path)
{
    return QUrl::fromLocalFile(QString::fromUtf8(path.c_str()));
}

// The address a file manager gives for a path: each byte outside the plain ones as %XX.
QUrl Encoded(const std::string& path)
{
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
}

TEST(FileDrop, TellsOneFileFromSeveralAFolderAndAddressesElsewhere)
{
    testsupport::TempDir dir;
    const std::string file = dir.File("风景 照片.jpg");
    const std::string folder = dir.File("相册");
    testsupport::WriteBytes(file, {'x'});
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::string odd = dir.File("out\xff.png");
    const std::string oddFolder = dir.File("\xe9t\xe9");
    testsupport::WriteBytes(odd, {'x'});
    testsupport::WriteBytes(dir.File("out\xef\xbf\xbd.png"), {'y'});
    ASSERT_TRUE(std::filesystem::create_directory(oddFolder));
    struct Case
    {
        const char* name;
        QList<QUrl> urls;
        DropKind kind;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"one file", {Local(file)}, DropKind::OneFile, file},
        // The open routine says what is wrong with a file that is gone.
        {"one missing file",
         {Local(dir.File("gone.png"))},
         DropKind::OneFile,
         dir.File("gone.png")},
        {"two files", {Local(file), Local(file)}, DropKind::SeveralFiles, ""},
        {"a file and a folder", {Local(file), Local(folder)}, DropKind::SeveralFiles, ""},
        {"a folder", {Local(folder)}, DropKind::Folder, folder},
        {"a folder with a slash",
         {QUrl::fromLocalFile(QString::fromUtf8((folder + "/").c_str()))},
         DropKind::Folder,
         folder},
        {"a web address",
         {QUrl(QStringLiteral("https://example.org/a.png"))},
         DropKind::NotAFile,
         ""},
        {"nothing", {}, DropKind::NotAFile, ""},
        // A name that is not UTF-8 arrives percent-encoded byte for byte and stays itself,
        // even beside the name that decoding it as text would give.
        {"a name that is not UTF-8", {Encoded(odd)}, DropKind::OneFile, odd},
        {"a folder whose name is not UTF-8", {Encoded(oddFolder)}, DropKind::Folder, oddFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const winsys::FileDrop drop = winsys::ClassifyDrop(c.urls);
        EXPECT_EQ(drop.kind, c.kind);
        EXPECT_EQ(drop.path, c.path);
    }
}

TEST(FileDrop, WindowOffersToTakeAddressesOnly)
{
    QWidget window;
    std::vector<winsys::FileDrop> drops;
    winsys::AcceptFileDrops(window, [&drops](const winsys::FileDrop& d) { drops.push_back(d); });
    EXPECT_TRUE(window.acceptDrops());

    QMimeData text;
    text.setText(QStringLiteral("不是文件"));
    QDragEnterEvent enterWithText(QPoint(1, 1), Qt::CopyAction, &text, Qt::LeftButton,
                                  Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enterWithText);
    EXPECT_FALSE(enterWithText.isAccepted());

    QMimeData files;
    files.setUrls({QUrl(QStringLiteral("https://example.org/a.png"))});
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPoint(1, 1), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Handed on once the drop itself has ended.
    EXPECT_TRUE(drops.empty());
    testsupport::Settle();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].kind, DropKind::NotAFile);
}

} // namespace
