#include "tests/support/ModalDriver.h"

#include "winsys/Dialog.h"
#include "winsys/DialogWindow.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace testsupport {
namespace {

constexpr std::chrono::milliseconds kPollInterval(5);
constexpr std::chrono::seconds kGraceAfterGivingUp(5);
constexpr int kGaveUpCode = -99;

// The application window runs shown but modal to nothing, so no modal list names it.
QWidget* RunningApplicationWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<winsys::DialogWindow*>(widget) && widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace

QWidget* FrontWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->isVisible() ? modal : nullptr;
    return RunningApplicationWindow();
}

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

ModalDriver& ModalDriver::OnDialog(std::function<void(QWidget*)> step)
{
    m_steps.push_back({false, std::move(step)});
    return *this;
}

ModalDriver& ModalDriver::OnMessageBox(std::function<void(QMessageBox*)> step)
{
    m_steps.push_back(
        {true, [step = std::move(step)](QWidget* w) { step(static_cast<QMessageBox*>(w)); }});
    return *this;
}

int ModalDriver::Run(winsys::Dialog& dialog, std::chrono::milliseconds limit)
{
    int code = 0;
    Run([&dialog, &code] { code = dialog.DoModal(); }, limit);
    return code;
}

void ModalDriver::Run(const std::function<void()>& blockingCall, std::chrono::milliseconds limit)
{
    QObject timers; // its timers die with the run
    m_timers = &timers;
    m_next = 0;
    m_busy.clear();
    m_reached.clear();
    QTimer::singleShot(kPollInterval, m_timers, [this] { Poll(); });
    QTimer::singleShot(limit, m_timers, [this] { GiveUp(); });
    blockingCall();
    m_timers = nullptr;
    EXPECT_EQ(m_next, m_steps.size()) << "the run ended before all its steps ran";
    EXPECT_EQ(FrontWindow(), nullptr) << "a window outlived the run";
}

// The next poll is armed before the step runs: a step may open a nested modal loop (a message
// box, a parameter dialog), and the following step must run inside it. It must not run on a
// window whose step is still busy, which happens when that step lets events through.
void ModalDriver::Poll()
{
    if (m_next == m_steps.size())
        return;
    QTimer::singleShot(kPollInterval, m_timers, [this] { Poll(); });
    QWidget* front = FrontWindow();
    if (!front || std::find(m_busy.begin(), m_busy.end(), front) != m_busy.end())
        return;
    if (AnEarlierWindowIsClosing(front))
        return;
    const bool isMessageBox = qobject_cast<QMessageBox*>(front) != nullptr;
    if (isMessageBox != m_steps[m_next].onMessageBox)
        return;
    const Step& step = m_steps[m_next++];
    m_reached.emplace_back(front);
    m_busy.push_back(front);
    step.action(front);
    m_busy.pop_back();
}

// A window that has been hidden but still exists is inside the call that ran it, or just out
// of it. When the front window is one a step reached before it, that call has not returned yet:
// a message box whose exec() still runs, so the code after it (a refused edit taking the focus
// back) has not run; the event loop that hid the box may deliver a poll before it returns. A
// window opened after it (a message after a file dialog) is up in a call of its own.
bool ModalDriver::AnEarlierWindowIsClosing(const QWidget* front) const
{
    const auto lastTime = std::find(m_reached.rbegin(), m_reached.rend(), front);
    if (lastTime == m_reached.rend())
        return false;
    return std::any_of(m_reached.rbegin(), lastTime, [](const QPointer<QWidget>& window) {
        return window && !window->isVisible();
    });
}

// Ends every window still up: the modal ones and the application window, whose run does not
// end when it is merely hidden.
void ModalDriver::GiveUp()
{
    QWidget* front = FrontWindow();
    ADD_FAILURE() << "run stalled before step " << m_next + 1 << " of " << m_steps.size()
                  << "; in front: " << (front ? front->metaObject()->className() : "nothing")
                  << " \"" << (front ? front->windowTitle().toStdString() : "") << "\"";
    m_next = m_steps.size();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->done(kGaveUpCode);
        else if (widget->isModal())
            widget->hide();
    }
    QTimer::singleShot(kGraceAfterGivingUp, m_timers, [] {
        std::fprintf(stderr, "run did not end after its windows were closed\n");
        std::abort();
    });
}

} // namespace testsupport
