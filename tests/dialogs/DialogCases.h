// The four parameter dialogs behind one interface, with what each must show and hand back.
#pragma once

#include "winsys/Dialog.h"

#include <QString>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QWidget;

namespace dialogtest {

// A dialog object with its members read and written as doubles, in exchange order.
class DialogUnderTest
{
public:
    virtual ~DialogUnderTest() = default;
    virtual winsys::Dialog& Dialog() = 0;
    virtual std::vector<double> Members() = 0;
    virtual void SetMembers(const std::vector<double>& values) = 0;
};

template <class D> class TypedDialog : public DialogUnderTest
{
public:
    explicit TypedDialog(int command) : m_dialog(nullptr, command) {}
    winsys::Dialog& Dialog() override { return m_dialog; }

    std::vector<double> Members() override
    {
        return std::apply([](auto&... m) { return std::vector<double>{double(m)...}; },
                          m_dialog.Values());
    }

    void SetMembers(const std::vector<double>& values) override
    {
        std::size_t i = 0;
        std::apply(
            [&](auto&... m) { ((m = static_cast<std::decay_t<decltype(m)>>(values[i++])), ...); },
            m_dialog.Values());
    }

private:
    D m_dialog;
};

struct DialogInfo
{
    const char* name;
    std::unique_ptr<DialogUnderTest> (*make)(int command);
    int command; // the command that opens it
    int templateId;
    const char* caption;
    std::vector<const char*> labels;
    std::vector<int> edits;       // in exchange order, one per member
    std::vector<double> defaults; // what the calling command writes into the members
    std::vector<const char*> shown;
    bool integer;
    std::string explanation; // the lines under the edits
    std::string defaultsNote;
    bool slider;
};

// Each dialog once, with its first command and its defaults.
std::vector<DialogInfo> EachDialog();
// Each dialog with each command that opens it.
std::vector<DialogInfo> EachDialogWithEachDefault();

std::string DialogName(const DialogInfo& info);
void PrintTo(const DialogInfo& info, std::ostream* out);

// Controls of a running dialog.
QLineEdit* EditOf(winsys::Dialog& dialog, int id);
QWidget* ControlOf(winsys::Dialog& dialog, int id);
std::vector<QPushButton*> PushButtons(QWidget* dialog);

// Actions as the user takes them; posted, so that a nested modal loop does not block the step.
void Type(QLineEdit* edit, const std::string& text);
void ClickLater(QAbstractButton* button);
void PressKeyLater(QWidget* target, int key);
void PressCloseBoxLater(QWidget* window);

inline bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace dialogtest
