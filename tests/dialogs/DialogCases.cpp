#include "tests/dialogs/DialogCases.h"

#include "dialogs/ErosionDlg.h"
#include "dialogs/GammaTransformDlg.h"
#include "dialogs/LinearTransformDlg.h"
#include "dialogs/LogTransformDlg.h"
#include "res/resource.h"
#include "winsys/DialogWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace dialogtest {
namespace {

template <class D> std::unique_ptr<DialogUnderTest> Make()
{
    return std::make_unique<TypedDialog<D>>();
}

DialogInfo Linear()
{
    return {"Linear",
            Make<LinearTransformDlg>,
            IDD_LINEAR_TRANSFORM,
            "灰度线性变换",
            {"k = ", "b = "},
            {IDC_EDIT_PARAM1, IDC_EDIT_PARAM2},
            {1.0, -30.0},
            {"1", "-30"},
            false};
}

DialogInfo Log()
{
    return {"Log",
            Make<LogTransformDlg>,
            IDD_LOG_TRANSFORM,
            "灰度对数变换",
            {"c = "},
            {IDC_EDIT_PARAM1},
            {40.0},
            {"40"},
            false};
}

DialogInfo Gamma()
{
    return {"Gamma",
            Make<GammaTransformDlg>,
            IDD_GAMMA_TRANSFORM,
            "灰度伽马变换",
            {"gamma = "},
            {IDC_EDIT_PARAM1},
            {0.5},
            {"0.5"},
            false};
}

DialogInfo Parameter(const char* name, int value, const char* shown)
{
    return {name,        Make<ErosionDlg>,  IDD_PARAMETER_INPUT, "参数输入",
            {"参数 = "}, {IDC_EDIT_PARAM1}, {double(value)},     {shown},
            true};
}

} // namespace

std::vector<DialogInfo> EachDialog()
{
    return {Linear(), Log(), Gamma(), Parameter("Erosion", 3, "3")};
}

std::vector<DialogInfo> EachDialogWithEachDefault()
{
    return {Linear(),
            Log(),
            Gamma(),
            Parameter("ErosionOrDilation", 3, "3"),
            Parameter("FixedThreshold", 128, "128"),
            Parameter("RegionGrowing", 50, "50")};
}

std::string DialogName(const DialogInfo& info)
{
    return info.name;
}

void PrintTo(const DialogInfo& info, std::ostream* out)
{
    *out << info.name;
}

QLineEdit* EditOf(winsys::Dialog& dialog, int id)
{
    return dialog.Window() ? qobject_cast<QLineEdit*>(dialog.Window()->Control(id)) : nullptr;
}

std::vector<QPushButton*> PushButtons(QWidget* dialog)
{
    const QList<QPushButton*> found = dialog->findChildren<QPushButton*>();
    return std::vector<QPushButton*>(found.begin(), found.end());
}

void Type(QLineEdit* edit, const std::string& text)
{
    edit->setText(QString::fromStdString(text));
}

void ClickLater(QAbstractButton* button)
{
    QTimer::singleShot(0, button, &QAbstractButton::click);
}

void PressKeyLater(QWidget* target, int key)
{
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// The close box reaches the window as a close event on its native window.
void PressCloseBoxLater(QWidget* window)
{
    QCoreApplication::postEvent(window->windowHandle(), new QCloseEvent);
}

} // namespace dialogtest
