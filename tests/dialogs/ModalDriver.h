// Drives a modal run from timers, the way a user would: each step waits until the window it
// acts on (the dialog or a message box) is the active modal window, then runs once. A watchdog
// closes every modal window when the steps stall, so a fault fails the test instead of hanging.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

class QMessageBox;
class QObject;
class QWidget;

namespace winsys {
class Dialog;
}

namespace dialogtest {

class ModalDriver
{
public:
    ModalDriver& OnDialog(std::function<void(QWidget* dialog)> step);
    ModalDriver& OnMessageBox(std::function<void(QMessageBox* box)> step);

    // Runs dialog.DoModal() with the steps and returns its code; fails the test when a step did
    // not run.
    int Run(winsys::Dialog& dialog, std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    struct Step
    {
        bool onMessageBox;
        std::function<void(QWidget*)> action;
    };

    void Poll();
    void GiveUp();

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QObject* m_timers = nullptr; // owner of the pending timers while a run lasts
};

} // namespace dialogtest
