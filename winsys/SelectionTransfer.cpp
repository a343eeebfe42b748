/*
 * Fetches the clipboard over an X connection of its own, blocking the caller while the owner
 * answers. Read has the owner convert the selection into a property of a hidden window, then takes
 * that property whole or, when its type is INCR, piece by piece; Targets is a Read whose bytes are
 * atoms. Waiting for events goes through Await, which Cancel interrupts by a flag and an eventfd.
 * Transfers on one object share the property and the remembered owner, so they must run one after
 * another.
 */
#include "winsys/SelectionTransfer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace winsys {
namespace {

using Clock = std::chrono::steady_clock;

// A property is read in pieces of this many 4-byte units, so that xcb never holds more than
// one piece besides what we keep.
constexpr std::uint32_t kPieceUnits = 4u << 20;
// With nothing arriving, how often the owner is looked for.
constexpr int kOwnerCheckMs = 250;

// xcb replies come from malloc, so they must go to free, not delete.
template <typename T> struct Freed
{
    void operator()(T* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, Freed<T>>;

xcb_atom_t Intern(xcb_connection_t* c, const char* name)
{
    // The 0 asks the server to create an atom it does not know yet, so XCB_ATOM_NONE here means
    // the request itself failed.
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

int EventType(const xcb_generic_event_t* event)
{
    // The top bit marks events sent by another client, as SelectionNotify normally is: it arrives
    // as 159 (128 + 31) and would not match 31 unmasked.
    return event->response_type & ~0x80;
}

} // namespace

struct SelectionTransfer::Connection
{
    xcb_connection_t* c = nullptr;
    xcb_window_t window = XCB_NONE;
    xcb_atom_t clipboard = XCB_ATOM_NONE;
    xcb_atom_t targets = XCB_ATOM_NONE;
    xcb_atom_t incr = XCB_ATOM_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    // The owner when the request began. Await compares against it, so a new owner ends the
    // transfer just as a vanished one does.
    xcb_window_t owner = XCB_NONE;
    int cancelFd = -1;
    // Stays set once Cancel was called: later requests on this object return Cancelled at once.
    std::atomic<bool> cancelled{false};

    ~Connection()
    {
        // Also runs on the early returns of Connect. xcb_connect returns an object even when it
        // fails, and that one has to be disconnected too.
        if (c)
            xcb_disconnect(c);
        if (cancelFd >= 0)
            ::close(cancelFd);
    }

    xcb_window_t Owner() const
    {
        const Reply<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr));
        return reply ? reply->owner : XCB_NONE;
    }

    // Waits for an event 'wanted' takes (it keeps the event), for at most StepSeconds().
    TransferEnd Await(const std::function<bool(xcb_generic_event_t*)>& wanted)
    {
        // The deadline belongs to one call, and unrelated events do not extend it. An incremental
        // transfer may take far longer in total, as each piece gets a fresh wait.
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(StepSeconds());
        for (;;) {
            // Queued events go first, so an answer already here counts even if the time is up or
            // Cancel was called. Events 'wanted' does not take are freed and lost.
            while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
                const bool taken = wanted(event);
                std::free(event);
                if (taken)
                    return TransferEnd::Done;
            }
            if (xcb_connection_has_error(c))
                return TransferEnd::Failed;
            if (cancelled)
                return TransferEnd::Cancelled;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            if (left <= 0)
                return TransferEnd::NoAnswer;
            pollfd fds[] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {cancelFd, POLLIN, 0}};
            // Sleeps until the connection or cancelFd is readable, at most 250 ms: with 5000 ms
            // left it waits 250, with 100 left it waits 100. A signal merely sends the loop round
            // again.
            const int ready =
                ::poll(fds, 2, static_cast<int>(std::min<long long>(left, kOwnerCheckMs)));
            // The owner is looked up only after a silent wait, since asking costs a round trip to
            // the server.
            if (ready == 0 && Owner() != owner)
                return TransferEnd::OwnerGone;
        }
    }

    // The state matters because our own deletions raise PropertyNotify as well; without it they
    // would pass for new pieces.
    bool IsOurProperty(const xcb_generic_event_t* event, std::uint8_t state) const
    {
        if (EventType(event) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        return notify->window == window && notify->atom == property && notify->state == state;
    }

    // Asks the owner for 'target' in our property; Done once it is there.
    TransferEnd Request(xcb_atom_t target)
    {
        if (cancelled)
            return TransferEnd::Cancelled;
        owner = Owner();
        if (owner == XCB_NONE)
            return TransferEnd::NoOwner;
        // Removes what an earlier transfer may have left, so that it is not read as this answer.
        xcb_delete_property(c, window, property);
        xcb_convert_selection(c, window, clipboard, target, property, XCB_CURRENT_TIME);
        // Requests sit in xcb's buffer until flushed; Await would start waiting for a question not
        // yet sent.
        xcb_flush(c);
        bool refused = false;
        // The owner writes the property before it sends SelectionNotify. The PropertyNotify of
        // that write is dropped here, so AppendIncrements does not later take it for the first
        // piece.
        const TransferEnd end = Await([&](xcb_generic_event_t* event) {
            if (EventType(event) != XCB_SELECTION_NOTIFY)
                return false;
            const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
            if (notify->requestor != window || notify->selection != clipboard)
                return false;
            // An owner that cannot convert to the target answers with no property.
            refused = notify->property == XCB_ATOM_NONE;
            return true;
        });
        if (end == TransferEnd::Done && refused)
            return TransferEnd::NotOffered;
        return end;
    }

    // The property's type and size in bytes, without its value.
    bool Describe(xcb_atom_t& type, std::uint32_t& size) const
    {
        // A length of 0 fetches no value, so bytes_after is the size of the whole property.
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
        if (!reply)
            return false;
        type = reply->type;
        size = reply->bytes_after;
        return true;
    }

    // Appends the property's value in pieces, then deletes it (which, in an incremental
    // transfer, asks for the next piece) unless told to keep it.
    TransferEnd Append(std::uint64_t limit, std::vector<std::uint8_t>& data, bool keep = false)
    {
        // The offset counts 4-byte units, not bytes. A piece is at most 4194304 units (16 MiB), so
        // a 40 MiB property is read at offsets 0, 4194304 and 8388608.
        for (std::uint32_t offset = 0;;) {
            const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
                c,
                xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, offset,
                                 kPieceUnits),
                nullptr));
            if (!reply)
                return TransferEnd::Failed;
            const auto length =
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
            // 'data' already holds earlier pieces, so the limit covers the whole transfer. It is
            // checked before copying; on TooLarge the earlier pieces remain in 'data'.
            if (data.size() + length > limit)
                return TransferEnd::TooLarge;
            const auto* value =
                static_cast<const std::uint8_t*>(xcb_get_property_value(reply.get()));
            data.insert(data.end(), value, value + length);
            offset += static_cast<std::uint32_t>(length / 4);
            // The check for an empty reply keeps the loop from running forever when the offset no
            // longer advances.
            if (reply->bytes_after == 0 || length == 0)
                break;
        }
        if (keep)
            return TransferEnd::Done;
        xcb_delete_property(c, window, property);
        xcb_flush(c);
        return TransferEnd::Done;
    }

    // The pieces of an incremental transfer, each announced by a new value of our property;
    // an empty piece ends it. 'announced' is the owner's lower bound of the size.
    TransferEnd AppendIncrements(std::uint32_t announced, std::uint64_t limit,
                                 std::vector<std::uint8_t>& data)
    {
        if (announced > limit)
            return TransferEnd::TooLarge;
        // The announcement is only a lower bound: room for all the limit allows, taken from
        // the system page by page as pieces arrive, so that growing never holds two copies.
        try {
            data.reserve(static_cast<std::size_t>(limit));
        } catch (const std::bad_alloc&) {
            data.reserve(announced);
        }
        xcb_delete_property(c, window, property); // the owner starts sending
        xcb_flush(c);
        for (;;) {
            const TransferEnd arrived = Await([this](xcb_generic_event_t* event) {
                return IsOurProperty(event, XCB_PROPERTY_NEW_VALUE);
            });
            if (arrived != TransferEnd::Done)
                return arrived;
            // An empty piece leaves the size unchanged and ends the transfer with Append's Done.
            // Append has deleted that piece too, which the protocol expects of the receiver.
            const std::size_t before = data.size();
            const TransferEnd piece = Append(limit, data);
            if (piece != TransferEnd::Done || data.size() == before)
                return piece;
        }
    }
};

SelectionTransfer::SelectionTransfer(std::unique_ptr<Connection> connection)
    : m_x(std::move(connection))
{
}

// Defined here, where Connection is complete: unique_ptr needs the full type to delete it.
SelectionTransfer::~SelectionTransfer() = default;

int SelectionTransfer::StepSeconds()
{
    static const int seconds = [] {
        const char* text = std::getenv("LUMIVEX_CLIPBOARD_STEP_SECONDS");
        const int value = text ? std::atoi(text) : 0;
        // Text that is no number gives 0 and so falls back to 5, as 601 does. The variable is read
        // once, on the first call.
        return value >= 1 && value <= 600 ? value : 5;
    }();
    return seconds;
}

std::unique_ptr<SelectionTransfer> SelectionTransfer::Connect()
{
    auto x = std::make_unique<Connection>();
    int screenNumber = 0;
    x->c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x->c))
        return nullptr;
    x->cancelFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (x->cancelFd < 0)
        return nullptr;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x->c));
    // Steps to the screen the display name selects: number 0 takes no step, number 1 takes one.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return nullptr;
    x->window = xcb_generate_id(x->c);
    // Without this mask the server would not report property changes, and an incremental transfer
    // would wait in vain for its pieces.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // The window is never mapped; it serves as the requestor and holds the property.
    xcb_create_window(x->c, 0, x->window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    x->clipboard = Intern(x->c, "CLIPBOARD");
    x->targets = Intern(x->c, "TARGETS");
    x->incr = Intern(x->c, "INCR");
    x->property = Intern(x->c, "LUMIVEX_CLIPBOARD");
    if (xcb_connection_has_error(x->c) || x->property == XCB_ATOM_NONE)
        return nullptr;
    return std::unique_ptr<SelectionTransfer>(new SelectionTransfer(std::move(x)));
}

TransferEnd SelectionTransfer::Targets(std::vector<std::string>& targets)
{
    targets.clear();
    std::vector<std::uint8_t> atoms;
    // Far more than any owner offers; a list beyond it is not a clipboard's.
    const TransferEnd end = Read("TARGETS", 64 * 1024, atoms);
    if (end != TransferEnd::Done)
        return end;
    // All names are requested before the first reply is awaited, so a long list does not cost a
    // round trip per name.
    std::vector<xcb_get_atom_name_cookie_t> names;
    // Each atom takes 4 bytes and an incomplete rest is ignored: 10 bytes give two atoms.
    for (std::size_t at = 0; at + 4 <= atoms.size(); at += 4) {
        xcb_atom_t atom;
        std::memcpy(&atom, atoms.data() + at, 4);
        names.push_back(xcb_get_atom_name(m_x->c, atom));
    }
    for (const xcb_get_atom_name_cookie_t& cookie : names) {
        const Reply<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(m_x->c, cookie, nullptr));
        // An atom the server has no name for is left out, so the list can be shorter than the
        // owner's.
        if (reply)
            targets.emplace_back(
                xcb_get_atom_name_name(reply.get()),
                static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
    }
    return TransferEnd::Done;
}

TransferEnd SelectionTransfer::Read(const std::string& target, std::uint64_t limit,
                                    std::vector<std::uint8_t>& data)
{
    data.clear();
    const xcb_atom_t atom = target == "TARGETS" ? m_x->targets : Intern(m_x->c, target.c_str());
    if (atom == XCB_ATOM_NONE)
        return TransferEnd::Failed;
    const TransferEnd answered = m_x->Request(atom);
    if (answered != TransferEnd::Done)
        return answered;
    xcb_atom_t type = XCB_ATOM_NONE;
    std::uint32_t size = 0;
    if (!m_x->Describe(type, size))
        return TransferEnd::Failed;
    // With this type the property holds a size announcement instead of the data.
    if (type == m_x->incr) {
        std::vector<std::uint8_t> announcement;
        // Kept: its deletion is what starts the owner sending.
        if (m_x->Append(4, announcement, true) != TransferEnd::Done)
            return TransferEnd::Failed;
        std::uint32_t announced = 0;
        // An announcement of another length counts as 0, which is still a valid lower bound.
        if (announcement.size() == 4)
            std::memcpy(&announced, announcement.data(), 4);
        return m_x->AppendIncrements(announced, limit, data);
    }
    // Refused by size alone, before any of the value is fetched.
    if (size > limit)
        return TransferEnd::TooLarge;
    data.reserve(size);
    return m_x->Append(limit, data);
}

void SelectionTransfer::Cancel()
{
    // The flag is set before the write, so an Await woken by it finds the flag. The eventfd is
    // never read and stays readable. Should the write fail, Await still sees the flag after its
    // current wait of at most 250 ms.
    m_x->cancelled = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_x->cancelFd, &one, sizeof one);
}

} // namespace winsys
