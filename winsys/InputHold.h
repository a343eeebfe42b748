// Holding the windows' input back while the window thread waits for work of another thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace winsys {

// Refuses drops and holds back close requests while alive; the held ones are asked again
// afterwards. With 'onEscape', it also swallows keys and mouse buttons everywhere but in
// 'open' (a window of the wait itself), and Esc pressed anywhere calls 'onEscape'.
class InputHold : public QObject
{
public:
    explicit InputHold(std::function<void()> onEscape = {}, QWidget* open = nullptr);
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    bool HoldsInputOf(QObject* target) const;

    std::function<void()> m_onEscape;
    QPointer<QWidget> m_open;
    std::vector<QPointer<QWidget>> m_closing;
};

} // namespace winsys
