#include "winsys/CancellableWork.h"

#include "winsys/InputHold.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <exception>
#include <system_error>
#include <thread>

namespace winsys {
namespace {

// Most waits end before this; a box that flashes up for every paste would be noise.
constexpr int kBoxDelayMs = 400;

bool OnTheWindowThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

void RunCancellableOffTheWindowThread(const std::function<void()>& work,
                                      const std::function<void()>& cancel, const std::string& title,
                                      const std::string& text)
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
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        work();
        return;
    }
    {
        QProgressDialog box(QString::fromStdString(text), QStringLiteral("取消"), 0, 0);
        box.setWindowTitle(QString::fromStdString(title));
        box.setWindowModality(Qt::ApplicationModal);
        box.setAutoClose(false);
        box.setAutoReset(false);
        box.setMinimumDuration(kBoxDelayMs);
        bool cancelled = false;
        const auto giveUp = [&cancelled, &cancel, &box] {
            if (!cancelled)
                cancel();
            cancelled = true;
            box.setLabelText(QStringLiteral("正在取消……"));
        };
        QObject::connect(&box, &QProgressDialog::canceled, giveUp);
        QTimer::singleShot(kBoxDelayMs, &box, [&box, &cancelled] {
            if (!cancelled)
                box.show();
        });
        InputHold hold(giveUp, &box);
        loop.exec();
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace winsys
