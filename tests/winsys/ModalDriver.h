// Acting on modal windows from inside their run: the test schedules what the user would do,
// then starts the blocking call.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace winsystest {

// Runs action on the first modal window other than 'except' as soon as one is up. Gives up
// after a few seconds, ending whatever modal window is up so the test cannot hang.
inline void WhenModal(std::function<void(QWidget*)> action, QWidget* except = nullptr)
{
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QPointer<QWidget> skip(except);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, skip, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != skip) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared";
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(-99);
        }
    });
    timer->start(5);
}

// Lets posted events (resizes, layout requests, deferred deletes) take effect.
inline void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace winsystest
