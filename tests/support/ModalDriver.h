// Drives a blocking run (a dialog, a message box, a file dialog) from timers, the way a user
// would: each step waits until the window it acts on is the front window and every window a
// step closed over it is gone, then runs once; a step that opens a window (a message box, a
// parameter dialog) has the next step run in it. A
// watchdog ends every window still up when the steps stall, so a fault fails the test instead
// of hanging.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

#include <QPointer>

class QMessageBox;
class QObject;
class QWidget;

namespace winsys {
class Dialog;
}

namespace testsupport {

// The window the user's next action reaches: the modal window on top, else the running
// application window, which is modal to nothing. Null when neither is up.
QWidget* FrontWindow();

// Lets posted events (resizes, layout requests, deferred deletes) take effect.
void Settle();

class ModalDriver
{
public:
    // A step on the front window when it is not a message box: a dialog, the application
    // window, a file dialog.
    ModalDriver& OnDialog(std::function<void(QWidget* window)> step);
    ModalDriver& OnMessageBox(std::function<void(QMessageBox* box)> step);

    // Runs dialog.DoModal() with the steps and returns its code; fails the test when a step
    // did not run or a window outlived the run.
    int Run(winsys::Dialog& dialog, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // The same for any call that blocks while its windows are up.
    void Run(const std::function<void()>& blockingCall,
             std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    struct Step
    {
        bool onMessageBox;
        std::function<void(QWidget*)> action;
    };

    void Poll();
    bool AnEarlierWindowIsClosing(const QWidget* front) const;
    void GiveUp();

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::vector<const QWidget*> m_busy;       // the windows of the steps running, outermost first
    std::vector<QPointer<QWidget>> m_reached; // every window a step has acted on
    QObject* m_timers = nullptr;              // owner of the pending timers while a run lasts
};

} // namespace testsupport
