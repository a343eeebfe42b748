#include "mainwnd/NotebookHost.h"

#include "mainwnd/NotebookWindow.h"
#include "session/Steps.h"
#include "winsys/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

namespace mainwnd {
namespace {

std::string TimeText(double seconds)
{
    if (seconds < 0)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, seconds < 10 ? "%.3f s" : "%.1f s", seconds);
    return text;
}

std::vector<NotebookLine> LinesOf(const session::Steps& steps)
{
    std::vector<NotebookLine> lines;
    for (const session::StepRecord& step : steps.List())
        lines.push_back(
            {step.Text(), TimeText(step.seconds), step.kind == session::StepKind::Command});
    return lines;
}

// Right of the owner where the screen has room, else left of it, else over its right edge.
void PlaceBeside(QWidget& window, const QWidget& owner)
{
    const QRect frame = owner.frameGeometry();
    const QScreen* screen = owner.screen() ? owner.screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : frame;
    const int width = window.width();
    int x = frame.right() + 1;
    if (x + width > room.right() + 1)
        x = frame.left() - width >= room.left() ? frame.left() - width
                                                : std::max(room.left(), room.right() + 1 - width);
    window.move(x, std::max(room.top(), frame.top()));
}

} // namespace

NotebookHost::~NotebookHost()
{
    delete m_window.data();
}

void NotebookHost::Show(QWidget* owner, const session::Steps& steps)
{
    if (!m_window) {
        m_window = new NotebookWindow(owner);
        m_window->SetOnVisit(m_handlers.visit);
        m_window->SetOnEdit(m_handlers.edit);
        m_window->SetOnCommand(m_handlers.command);
        PlaceBeside(*m_window, *owner);
        winsys::KeepPlacement(*m_window, "notebook");
    }
    m_window->SetLines(LinesOf(steps), int(steps.Current()));
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void NotebookHost::Update(const session::Steps& steps)
{
    if (IsOpen())
        m_window->SetLines(LinesOf(steps), int(steps.Current()));
}

void NotebookHost::Close()
{
    if (m_window)
        m_window->close();
}

NotebookWindow* NotebookHost::Window() const
{
    return m_window.data();
}

bool NotebookHost::IsOpen() const
{
    return m_window && m_window->isVisible();
}

} // namespace mainwnd
