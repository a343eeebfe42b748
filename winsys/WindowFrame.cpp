#include "winsys/WindowFrame.h"

#include <QGuiApplication>
#include <QWindow>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace winsys {
namespace {

struct Freed
{
    void operator()(void* p) const { std::free(p); }
};

struct Disconnected
{
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

int InQtPixels(std::uint32_t screenPixels, qreal ratio)
{
    return static_cast<int>(std::ceil(screenPixels / ratio));
}

// The frame the window manager announces on the window (_NET_FRAME_EXTENTS: left, right, top,
// bottom), in Qt's pixels rounded up; null without one. Asked over a connection of our own, as
// Qt keeps no public way to ask again.
QMargins AnnouncedFrame(const QWidget& window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.windowHandle())
        return {};
    const std::unique_ptr<xcb_connection_t, Disconnected> c(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(c.get()))
        return {};
    const char name[] = "_NET_FRAME_EXTENTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, Freed> atom(xcb_intern_atom_reply(
        c.get(), xcb_intern_atom(c.get(), 1, std::strlen(name), name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    const std::unique_ptr<xcb_get_property_reply_t, Freed> reply(xcb_get_property_reply(
        c.get(), xcb_get_property(c.get(), 0, id, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return {};
    const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const qreal ratio = window.devicePixelRatioF();
    return {InQtPixels(sides[0], ratio), InQtPixels(sides[2], ratio), InQtPixels(sides[1], ratio),
            InQtPixels(sides[3], ratio)};
}

} // namespace

QMargins FrameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    // Qt's frame is a snapshot taken at the window's last move or resize. Taken while the
    // window manager was still framing it (openbox reparents a window into a 1 × 1 frame
    // before it fits the frame around it), it is smaller than the window itself and stays so
    // until the window moves: the manager's own word is taken then.
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return AnnouncedFrame(window);
    if (margins.isNull())
        return margins;
    // Qt rounds the frame's screen pixels to its own: at a scale of 1.5 a border of one
    // screen pixel may come out as none.
    const qreal ratio = window.devicePixelRatioF();
    return ratio == std::floor(ratio) ? margins : margins + QMargins(1, 1, 1, 1);
}

} // namespace winsys
