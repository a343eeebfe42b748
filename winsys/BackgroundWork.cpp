#include "winsys/BackgroundWork.h"

#include "winsys/InputHold.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <system_error>
#include <thread>

namespace winsys {

bool OnTheWindowThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void RunOffTheWindowThread(const std::function<void()>& work)
{
    if (!OnTheWindowThread()) {
        work();
        return;
    }
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker;
    try {
        worker = std::thread([&work, &failure, &loop] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            // Queued: the loop ends once it runs, even if the work was done before it began.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        work(); // no thread to be had
        return;
    }
    {
        InputHold hold;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace winsys
