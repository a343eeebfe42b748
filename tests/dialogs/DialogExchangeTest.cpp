// What the parameter dialogs show and hand back: the callers' defaults, typed values on OK,
// refusals that keep the dialog open, and cancelling that leaves the members alone.
#include "tests/dialogs/DialogCases.h"
#include "tests/support/ModalDriver.h"

#include "dialogs/LinearTransformDlg.h"
#include "res/resource.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <QtTest/QTest>

#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace dialogtest {
namespace {

using testsupport::ModalDriver;

const char kIntRefusal[] = "请输入一个有效的整数。";
const char kNumberRefusal[] = "请输入一个有效的数字。";

QPushButton* OkButton(QWidget* dialog)
{
    const std::vector<QPushButton*> buttons = PushButtons(dialog);
    return buttons.size() == 1 ? buttons[0] : nullptr;
}

void ClickOk(QWidget* dialog)
{
    QPushButton* ok = OkButton(dialog);
    ASSERT_NE(ok, nullptr);
    ClickLater(ok);
}

void TypeEverywhere(winsys::Dialog& dialog, const DialogInfo& info, const std::string& text)
{
    for (int id : info.edits) {
        QLineEdit* edit = EditOf(dialog, id);
        ASSERT_NE(edit, nullptr) << "edit " << id;
        Type(edit, text);
    }
}

void ExpectMembers(DialogUnderTest& dlg, const std::vector<double>& expected)
{
    const std::vector<double> members = dlg.Members();
    ASSERT_EQ(members.size(), expected.size());
    for (std::size_t i = 0; i < members.size(); ++i)
        EXPECT_TRUE(SameBits(members[i], expected[i]))
            << "member " << i + 1 << " is " << members[i] << ", expected " << expected[i];
}

// The message box of a refusal: our wording for the member's type, the dialog's caption, one
// button. Dismisses it.
void ExpectRefusal(QMessageBox* box, const DialogInfo& info)
{
    EXPECT_EQ(box->text(), Utf8(info.integer ? kIntRefusal : kNumberRefusal));
    EXPECT_EQ(box->windowTitle(), Utf8(info.caption));
    const QList<QAbstractButton*> buttons = box->buttons();
    ASSERT_EQ(buttons.size(), 1);
    ClickLater(buttons[0]);
}

class DialogDefaultsTest : public testing::TestWithParam<DialogInfo>
{
};

// Constructed for its command, a dialog holds that command's defaults. A second run of the
// same object opens with the members again and takes Return for OK.
TEST_P(DialogDefaultsTest, OpenShowingTheDefaultsAndOkKeepsThem)
{
    const DialogInfo& info = GetParam();
    std::unique_ptr<DialogUnderTest> dlg = info.make(info.command);
    ExpectMembers(*dlg, info.defaults); // the command's row gives them
    dlg->SetMembers(info.defaults);
    const auto expectShown = [&](QWidget*) {
        for (std::size_t i = 0; i < info.edits.size(); ++i) {
            QLineEdit* edit = EditOf(dlg->Dialog(), info.edits[i]);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), Utf8(info.shown[i]));
        }
    };

    ModalDriver first;
    first.OnDialog([&](QWidget* dialog) {
        expectShown(dialog);
        ClickOk(dialog);
    });
    EXPECT_EQ(first.Run(dlg->Dialog()), IDOK);
    ExpectMembers(*dlg, info.defaults);

    ModalDriver second;
    second.OnDialog([&](QWidget* dialog) {
        expectShown(dialog);
        PressKeyLater(EditOf(dlg->Dialog(), info.edits[0]), Qt::Key_Return);
    });
    EXPECT_EQ(second.Run(dlg->Dialog()), IDOK);
    ExpectMembers(*dlg, info.defaults);
}

// A value typed as soon as the dialog is up replaces the first default; Enter is OK.
TEST_P(DialogDefaultsTest, OpenInTheFirstEditWithItsTextSelected)
{
    const DialogInfo& info = GetParam();
    std::unique_ptr<DialogUnderTest> dlg = info.make(info.command);
    dlg->SetMembers(info.defaults);
    ModalDriver driver;
    driver.OnDialog([&](QWidget* dialog) {
        QLineEdit* first = EditOf(dlg->Dialog(), info.edits[0]);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(dialog->focusWidget(), first);
        EXPECT_EQ(first->selectedText(), Utf8(info.shown[0]));
        QTest::keyClicks(dialog->focusWidget(), QStringLiteral("7"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(driver.Run(dlg->Dialog()), IDOK);
    std::vector<double> expected = info.defaults;
    expected[0] = 7.0;
    ExpectMembers(*dlg, expected);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogDefaultsTest,
                         testing::ValuesIn(EachDialogWithEachDefault()),
                         [](const auto& param) { return DialogName(param.param); });

// A text typed into every edit, and what a double and an int member make of it.
struct TextCase
{
    const char* text;
    std::optional<double> asDouble;
    std::optional<int> asInt;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

constexpr double kHugeInt = 99999999999999999999.0;
constexpr int kIntMin = std::numeric_limits<int>::min();

const TextCase kTexts[] = {
    {"7", 7.0, 7},
    {"-5", -5.0, -5},
    {" 12\t", 12.0, 12},
    {"+3", 3.0, 3},
    {"007", 7.0, 7},
    {"-0", -0.0, 0},
    {"2.5", 2.5, {}},
    {"1e3", 1000.0, {}},
    {"1e-400", 0.0, {}},
    {"-2147483648", -2147483648.0, kIntMin},
    {"2147483648", 2147483648.0, {}},
    {"-2147483649", -2147483649.0, {}},
    {"99999999999999999999", kHugeInt, {}},
    {"-99999999999999999999", -kHugeInt, {}},
    {"abc", {}, {}},
    {"5abc", {}, {}},
    {"", {}, {}},
    {"   ", {}, {}},
    {"\t", {}, {}},
    {"1e309", {}, {}},
    {"-1e309", {}, {}},
    {"nan", {}, {}},
    {"inf", {}, {}},
    {"-inf", {}, {}},
    {"3,5", {}, {}},
    {"0x10", {}, {}},
    {"++5", {}, {}},
    {"七", {}, {}},
    // What a Chinese input method types: full-width forms read as their ASCII ones.
    {"５", 5.0, 5},
    {"－３０", -30.0, -30},
    {"０．５", 0.5, {}},
    {"＋３", 3.0, 3},
    {"１ｅ３", 1000.0, {}},
    {"\u3000１２\u3000", 12.0, 12},
    {" \u3000-5\t", -5.0, -5},
    {"1５", 15.0, 15},
    {"－ ３", {}, {}},
    {"３，５", {}, {}},
    {"０。５", {}, {}},
    {"ｉｎｆ", {}, {}},
    {"\u3000", {}, {}},
    {"\u00a05", {}, {}},
    {"①", {}, {}},
    {"2²", {}, {}},
    {"\u22125", {}, {}},
};

class DialogTextTest : public testing::TestWithParam<std::tuple<DialogInfo, TextCase>>
{
protected:
    const DialogInfo& info = std::get<0>(GetParam());
    const TextCase& text = std::get<1>(GetParam());

    std::optional<double> Expected() const
    {
        if (info.integer)
            return text.asInt ? std::optional<double>(*text.asInt) : std::nullopt;
        return text.asDouble;
    }
};

// Opened for no command: every number of the member's type is valid (the ranges have tests
// of their own).
TEST_P(DialogTextTest, OkTakesANumberOfTheMemberTypeOrRefusesIt)
{
    std::unique_ptr<DialogUnderTest> dlg = info.make(0);
    dlg->SetMembers(info.defaults);
    const std::optional<double> expected = Expected();
    const std::vector<double> typed(info.edits.size(), expected.value_or(0.0));

    ModalDriver driver;
    driver.OnDialog([&](QWidget* dialog) {
        TypeEverywhere(dlg->Dialog(), info, text.text);
        ClickOk(dialog);
    });
    if (!expected) {
        // One message for the first edit; the later ones are not read in the same pass.
        driver.OnMessageBox([&](QMessageBox* box) { ExpectRefusal(box, info); });
        driver.OnDialog([&](QWidget* dialog) {
            QLineEdit* first = EditOf(dlg->Dialog(), info.edits[0]);
            for (int id : info.edits)
                EXPECT_EQ(EditOf(dlg->Dialog(), id)->text(), Utf8(text.text)) << "edit " << id;
            EXPECT_EQ(dialog->focusWidget(), first);
            EXPECT_EQ(first->selectedText(), first->text());
            TypeEverywhere(dlg->Dialog(), info, "-5");
            ClickOk(dialog);
        });
    }
    EXPECT_EQ(driver.Run(dlg->Dialog()), IDOK);
    ExpectMembers(*dlg, expected ? typed : std::vector<double>(info.edits.size(), -5.0));
}

INSTANTIATE_TEST_SUITE_P(DialogsAndTexts, DialogTextTest,
                         testing::Combine(testing::ValuesIn(EachDialog()),
                                          testing::ValuesIn(kTexts)));

enum class Cancel
{
    Escape,
    CloseBox
};

void PrintTo(Cancel how, std::ostream* out)
{
    *out << (how == Cancel::Escape ? "Esc" : "close box");
}

class DialogCancelTest : public testing::TestWithParam<std::tuple<DialogInfo, Cancel>>
{
protected:
    const DialogInfo& info = std::get<0>(GetParam());

    void CancelLater(QWidget* dialog) const
    {
        if (std::get<1>(GetParam()) == Cancel::Escape)
            PressKeyLater(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        else
            PressCloseBoxLater(dialog);
    }
};

TEST_P(DialogCancelTest, EndsWithCancelAndLeavesTheMembersAlone)
{
    std::unique_ptr<DialogUnderTest> dlg = info.make(info.command);
    dlg->SetMembers(info.defaults);
    ModalDriver driver;
    driver.OnDialog([&](QWidget* dialog) {
        TypeEverywhere(dlg->Dialog(), info, "7");
        EditOf(dlg->Dialog(), info.edits[0])->setFocus();
        CancelLater(dialog);
    });
    EXPECT_EQ(driver.Run(dlg->Dialog()), IDCANCEL);
    ExpectMembers(*dlg, info.defaults);
}

TEST_P(DialogCancelTest, EndsWithCancelAfterARefusal)
{
    std::unique_ptr<DialogUnderTest> dlg = info.make(info.command);
    dlg->SetMembers(info.defaults);
    ModalDriver driver;
    driver.OnDialog([&](QWidget* dialog) {
        TypeEverywhere(dlg->Dialog(), info, "abc");
        ClickOk(dialog);
    });
    driver.OnMessageBox([&](QMessageBox* box) { ExpectRefusal(box, info); });
    driver.OnDialog([&](QWidget* dialog) { CancelLater(dialog); });
    EXPECT_EQ(driver.Run(dlg->Dialog()), IDCANCEL);
    ExpectMembers(*dlg, info.defaults);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogCancelTest,
                         testing::Combine(testing::ValuesIn(EachDialog()),
                                          testing::Values(Cancel::Escape, Cancel::CloseBox)));

// The first edit's value is already read when the second is refused; the dialog must still
// stay open, and hand both values back once the second is mended.
TEST(LinearTransformDialog, RefusedSecondEditKeepsTheDialogOpen)
{
    LinearTransformDlg dlg;
    dlg.m_k = 1.0;
    dlg.m_b = -30.0;
    ModalDriver driver;
    driver.OnDialog([&](QWidget* dialog) {
        Type(EditOf(dlg, IDC_EDIT_PARAM1), "2");
        Type(EditOf(dlg, IDC_EDIT_PARAM2), "b");
        ClickOk(dialog);
    });
    driver.OnMessageBox([&](QMessageBox* box) {
        EXPECT_EQ(box->text(), Utf8(kNumberRefusal));
        ClickLater(box->buttons().value(0));
    });
    driver.OnDialog([&](QWidget* dialog) {
        QLineEdit* second = EditOf(dlg, IDC_EDIT_PARAM2);
        EXPECT_EQ(EditOf(dlg, IDC_EDIT_PARAM1)->text(), Utf8("2"));
        EXPECT_EQ(second->text(), Utf8("b"));
        EXPECT_EQ(dialog->focusWidget(), second);
        EXPECT_EQ(dlg.m_b, -30.0);
        Type(second, "5");
        ClickOk(dialog);
    });
    EXPECT_EQ(driver.Run(dlg), IDOK);
    EXPECT_EQ(dlg.m_k, 2.0);
    EXPECT_EQ(dlg.m_b, 5.0);
}

} // namespace
} // namespace dialogtest
