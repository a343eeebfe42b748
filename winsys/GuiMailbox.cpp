#include "winsys/GuiMailbox.h"

#include <QMetaObject>
#include <QObject>

#include <mutex>
#include <utility>

namespace winsys {

// The receiver lives on the GUI thread; the lock keeps a post from racing its deletion.
struct GuiMailbox::State
{
    std::mutex lock;
    QObject* receiver = nullptr;
};

GuiMailbox::GuiMailbox() : m_state(std::make_shared<State>())
{
    m_state->receiver = new QObject;
}

GuiMailbox::~GuiMailbox()
{
    std::lock_guard<std::mutex> hold(m_state->lock);
    delete m_state->receiver; // its pending calls go with it
    m_state->receiver = nullptr;
}

void GuiMailbox::Post(std::function<void()> call)
{
    std::lock_guard<std::mutex> hold(m_state->lock);
    if (m_state->receiver)
        QMetaObject::invokeMethod(m_state->receiver, std::move(call), Qt::QueuedConnection);
}

} // namespace winsys
