// The file dialogs: filter notation, how the request configures Qt's dialog, and results.
#include "tests/support/ModalDriver.h"

#include "picture/FileNames.h"
#include "res/resource.h"
#include "tests/support/TestSupport.h"
#include "winsys/FileDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest/QTest>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

using testsupport::ModalDriver;

struct FilterCase
{
    // Also becomes the end of the test's name, so it may hold letters and digits only.
    const char* name;
    const char* filter;
    // Empty when the filter yields no usable pair, as for an empty or a null filter.
    std::string expected;
};

class Translate : public testing::TestWithParam<FilterCase>
{
};

TEST_P(Translate, GivesQtNameFilters)
{
    EXPECT_EQ(winsys::TranslateFilter(GetParam().filter), GetParam().expected);
}

// A filter is a row of description|pattern pairs that ends at a double bar or at the end of the
// text. Semicolons become blanks, so "*.png;*.jpg; *.bmp" gives "(*.png *.jpg *.bmp)". The pattern
// *.* turns into *, because Qt would otherwise ask for a dot in the name. A pair whose pattern is
// missing or blank is dropped, and the pairs after a blank one are still read.
INSTANTIATE_TEST_SUITE_P(
    Filters, Translate,
    testing::Values(
        FilterCase{"Open", "JPEG文件(*.jpg)|*.jpg|PNG文件(*.png)|*.png|bmp文件(*.bmp)|*.bmp||",
                   "JPEG文件(*.jpg) (*.jpg);;PNG文件(*.png) (*.png);;bmp文件(*.bmp) (*.bmp)"},
        FilterCase{"SaveWithAllFiles",
                   "jpg file(*.jpg)|*.jpg|bmp file(*.bmp)|*.bmp|所有文件(*.*)|*.*||",
                   "jpg file(*.jpg) (*.jpg);;bmp file(*.bmp) (*.bmp);;所有文件(*.*) (*)"},
        FilterCase{"SeveralPatterns", "Images|*.png;*.jpg; *.bmp||", "Images (*.png *.jpg *.bmp)"},
        FilterCase{"NoClosingBars", "A|*.a", "A (*.a)"},
        FilterCase{"DescriptionWithoutPattern", "A|*.a|B", "A (*.a)"},
        FilterCase{"EndsAtTheDoubleBar", "A|*.a||B|*.b||", "A (*.a)"},
        FilterCase{"PatternOfBlanksSkipped", "A| |B|*.b||", "B (*.b)"}, FilterCase{"Empty", "", ""},
        FilterCase{"Null", nullptr, ""}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// The cast succeeds only for Qt's own dialog widget. For another window it records a failure and
// returns null.
QFileDialog* AsFileDialog(QWidget* modal)
{
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    EXPECT_NE(dialog, nullptr);
    return dialog;
}

// Looks for the object name Qt gives the edit inside its own dialog; a native dialog has no such
// child, and the result would be null.
QLineEdit* NameEdit(QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

TEST(FileDialog, SaveRequestConfiguresQtsOwnDialog)
{
    const winsys::FileDialogRequest request{
        false,
        "jpg",
        "*.jpg",
        winsys::kHideReadOnly | winsys::kOverwritePrompt,
        "jpg file(*.jpg)|*.jpg|bmp file(*.bmp)|*.bmp|所有文件(*.*)|*.*||",
        "保存图像"};
    // Starts with a text of its own, so that the check after the run can tell an untouched path
    // from one that was emptied.
    std::string path = "unchanged";
    ModalDriver driver;
    driver.OnDialog([](QWidget* window) {
        QFileDialog* dialog = AsFileDialog(window);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        // Qt's option is the negative one: kOverwritePrompt in the request must leave it off.
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("保存图像"));
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("jpg"));
        EXPECT_EQ(dialog->nameFilters().size(), 3);
        // The type list shows the descriptions as written; the first one is chosen.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->currentIndex(), 0);
        // The translated filter reads "jpg file(*.jpg) (*.jpg)". The list has to hide the part in
        // brackets that was added for Qt, or the pattern would be shown twice.
        EXPECT_EQ(types->itemText(0), QStringLiteral("jpg file(*.jpg)"));
        EXPECT_EQ(types->itemText(2), QStringLiteral("所有文件(*.*)"));
        ASSERT_NE(NameEdit(dialog), nullptr);
        EXPECT_EQ(NameEdit(dialog)->text(), QStringLiteral("*.jpg"));
        dialog->reject();
    });
    int code = 0;
    // The dialog blocks its caller, so it is started from within Run, which plays the steps
    // meanwhile. The result is brought out through code.
    driver.Run([&] { code = winsys::RunFileDialog(request, nullptr, path); });
    EXPECT_EQ(code, IDCANCEL);
    EXPECT_EQ(path, "unchanged");
}

TEST(FileDialog, OpenRequestWantsAnExistingFileAndConfirmsNothing)
{
    // No flags, so no overwrite prompt: the option that was off in the save request must be on
    // here.
    const winsys::FileDialogRequest request{true,   "jpg", nullptr, 0, "PNG文件(*.png)|*.png||",
                                            nullptr};
    std::string path;
    ModalDriver driver;
    driver.OnDialog([](QWidget* window) {
        QFileDialog* dialog = AsFileDialog(window);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        dialog->reject();
    });
    int code = 0;
    driver.Run([&] { code = winsys::RunFileDialog(request, nullptr, path); });
    EXPECT_EQ(code, IDCANCEL);
}

TEST(FileDialog, ANameTypedWithoutExtensionGetsTheDefaultOne)
{
    testsupport::TempDir dir;
    // A folder with Chinese characters and a blank, so the path has to survive the way to Qt's
    // text and back to UTF-8 bytes.
    const std::string folder = dir.File("中文 文件夹");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const winsys::FileDialogRequest request{
        false, "jpg", "*.jpg", winsys::kOverwritePrompt, "jpg file(*.jpg)|*.jpg||", nullptr};
    std::string path;
    ModalDriver driver;
    driver.OnDialog([&folder](QWidget* window) {
        QFileDialog* dialog = AsFileDialog(window);
        // The pattern shown as the initial name is not a name to save under.
        QMetaObject::invokeMethod(dialog, "accept");
        // The first accept must have had no effect, or the run would be over before the next name
        // is typed.
        EXPECT_TRUE(dialog->isVisible());
        NameEdit(dialog)->setText(QString::fromUtf8((folder + "/结果 1").c_str()));
        // Called by name because accept() is protected in QFileDialog. It is the slot the Save
        // button and Enter lead to.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    int code = 0;
    driver.Run([&] { code = winsys::RunFileDialog(request, nullptr, path); });
    ASSERT_EQ(code, IDOK);
    EXPECT_EQ(path, folder + "/结果 1.jpg");
}

// The type chosen in the list, as a user chooses it, decides the extension of a bare name.
struct TypeCase
{
    const char* name;
    int type; // index in the save dialog's list
    // Typed and saved names are relative to the temporary folder; the test puts that folder in
    // front of both.
    const char* typed;
    const char* saved;
};

class SaveType : public testing::TestWithParam<TypeCase>
{
};

TEST_P(SaveType, GivesABareNameItsExtension)
{
    const TypeCase& c = GetParam();
    testsupport::TempDir dir;
    const winsys::FileDialogRequest request{
        false,
        "jpg",
        "*.jpg",
        winsys::kOverwritePrompt,
        "jpg file(*.jpg)|*.jpg|bmp file(*.bmp)|*.bmp|所有文件(*.*)|*.*||",
        nullptr};
    // Makes the folder for the case "照片.2024/结果". For a bare name the parent is the temporary
    // folder, which exists already, and the call does nothing.
    std::filesystem::create_directories(std::filesystem::path(dir.File(c.typed)).parent_path());
    std::string path;
    ModalDriver driver;
    driver.OnDialog([&](QWidget* window) {
        QFileDialog* dialog = AsFileDialog(window);
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        types->setCurrentIndex(c.type);
        // Setting the index from code does not send activated, which Qt sends only for a user's
        // choice. The dialog changes its filter on that signal, so it is sent by hand.
        emit types->activated(c.type);
        NameEdit(dialog)->setText(QString::fromUtf8(dir.File(c.typed).c_str()));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    int code = 0;
    driver.Run([&] { code = winsys::RunFileDialog(request, nullptr, path); });
    ASSERT_EQ(code, IDOK);
    EXPECT_EQ(path, dir.File(c.saved));
}

// With the bmp type chosen, 结果 becomes 结果.bmp but 结果.png stays as typed. The type for all files
// names no extension, so the request's default, jpg, is used. The dot in 照片.2024 belongs to the
// folder and must not count as an extension of the name.
INSTANTIATE_TEST_SUITE_P(
    Types, SaveType,
    testing::Values(TypeCase{"Jpeg", 0, "结果", "结果.jpg"}, TypeCase{"Bmp", 1, "结果", "结果.bmp"},
                    TypeCase{"AllFiles", 2, "结果", "结果.jpg"},
                    TypeCase{"BmpThenJpegAgain", 0, "out", "out.jpg"},
                    TypeCase{"TypedExtensionKept", 1, "结果.png", "结果.png"},
                    TypeCase{"FolderWithADot", 1, "照片.2024/结果", "照片.2024/结果.bmp"}),
    [](const testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

// A name the file system would get as other bytes than the ones it stands for (a name Qt
// could not decode shows replacement characters) is refused with a message, never handed on.
TEST(FileDialog, ANameThatCannotBeRepresentedIsRefused)
{
    testsupport::TempDir dir;
    const winsys::FileDialogRequest request{
        false, "png", nullptr, winsys::kOverwritePrompt, "所有文件(*.*)|*.*||", nullptr};
    std::string path = "unchanged";
    std::string message;
    ModalDriver driver;
    // The box comes up as a result of the accept in the first step, so its step is added second.
    driver
        .OnDialog([&dir](QWidget* window) {
            QFileDialog* dialog = AsFileDialog(window);
            // U+FFFD is the replacement character; it is put between a usable path and an
            // extension so that nothing else about the name is wrong.
            NameEdit(dialog)->setText(QString::fromUtf8(dir.File("out").c_str()) + QChar(0xfffd) +
                                      QStringLiteral(".png"));
            QMetaObject::invokeMethod(dialog, "accept");
        })
        .OnMessageBox([&message](QMessageBox* box) {
            message = box->text().toStdString();
            box->accept();
        });
    int code = 0;
    driver.Run([&] { code = winsys::RunFileDialog(request, nullptr, path); });
    // The steps never reject the dialog: the refusal alone makes the result IDCANCEL, and the
    // caller's path keeps its old text.
    EXPECT_EQ(code, IDCANCEL);
    EXPECT_EQ(path, "unchanged");
    EXPECT_NE(message.find("无法使用这个文件名"), std::string::npos) << message;
}

TEST(FileNames, FaithfulOnlyWhenTheBytesStandForTheName)
{
    // Blanks and characters outside ASCII are fine as long as they come back unchanged from the
    // bytes.
    EXPECT_TRUE(picture::IsFaithfulFileName(QStringLiteral("/tmp/风景 照片.jpg")));
    EXPECT_TRUE(picture::IsFaithfulFileName(QStringLiteral("plain.png")));
    // One replacement character is enough to fail, whatever stands around it.
    EXPECT_FALSE(picture::IsFaithfulFileName(QStringLiteral("out") + QChar(0xfffd) + ".png"));
    // What decoding a name that is not UTF-8 gives.
    EXPECT_FALSE(picture::IsFaithfulFileName(QFile::decodeName("out\xff.png")));
}

// Both dialogs start in the folder the request names, also when Qt would rather go back to
// the folder of its previous dialog (the last case).
TEST(FileDialog, StartsInTheRequestedFolder)
{
    testsupport::TempDir dir;
    const std::string album = dir.File("相册 一");
    ASSERT_TRUE(std::filesystem::create_directory(album));
    // folder is what the request asks for, expected what the dialog must show.
    struct Case
    {
        bool open;
        const char* folder;
        std::string expected;
    };
    // The first two cases share a folder, so they could not show a start in a remembered one. The
    // third goes one folder up, to the parent of album, and fails if Qt's memory wins.
    for (const Case& c : {Case{true, album.c_str(), album}, Case{false, album.c_str(), album},
                          Case{true, dir.Path().c_str(), dir.Path()}}) {
        SCOPED_TRACE(std::string(c.open ? "open, " : "save, ") + c.folder);
        const winsys::FileDialogRequest request{
            c.open, "jpg", c.open ? nullptr : "*.jpg", 0, "A(*.png)|*.png||", nullptr, c.folder};
        std::string path;
        // Filled inside the step, before the reject, because the dialog cannot be asked for its
        // folder once the run is over.
        QString shown;
        ModalDriver driver;
        driver.OnDialog([&shown](QWidget* window) {
            QFileDialog* dialog = AsFileDialog(window);
            shown = dialog->directory().absolutePath();
            dialog->reject();
        });
        // The result is not looked at: each run ends by the reject, and just the folder shown
        // matters.
        driver.Run([&] { winsys::RunFileDialog(request, nullptr, path); });
        EXPECT_EQ(shown.toStdString(), c.expected);
    }
}

} // namespace
