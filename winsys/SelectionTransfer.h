// Reading another program's clipboard over a connection of our own to the X server, on any
// thread: every wait is bounded and can be cut short, and no more than a limit is taken in.
// Qt's own reading blocks the window thread while an owner delays, and holds whatever the
// owner sends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace winsys {

enum class TransferEnd
{
    Done,
    NoOwner,    // no program holds the clipboard
    NotOffered, // the owner refused the format
    TooLarge,   // more than the limit, by the owner's announcement or by what arrived
    NoAnswer,   // the owner let a step wait longer than StepSeconds()
    OwnerGone,  // the owner quit, or another took the clipboard, during the transfer
    Cancelled,
    NoMemory,
    Failed // the connection to the X server broke
};

class SelectionTransfer
{
public:
    // How long the owner may take to answer a request or to send the next piece; as long
    // as other programs' readers wait. LUMIVEX_CLIPBOARD_STEP_SECONDS (1–600) sets another,
    // for window tests that need the wait to outlast their checks on a busy machine.
    static int StepSeconds();

    // Nothing without an X server to connect to (another platform, no display).
    static std::unique_ptr<SelectionTransfer> Connect();
    ~SelectionTransfer();
    SelectionTransfer(const SelectionTransfer&) = delete;
    SelectionTransfer& operator=(const SelectionTransfer&) = delete;

    // The formats the clipboard's owner offers (its TARGETS).
    TransferEnd Targets(std::vector<std::string>& targets);
    // The owner's data in one format, at most 'limit' bytes (room for which is reserved, not
    // taken, when the owner sends in pieces).
    TransferEnd Read(const std::string& target, std::uint64_t limit,
                     std::vector<std::uint8_t>& data);
    // From any thread: the transfer under way, and every later one, end as Cancelled.
    void Cancel();

private:
    struct Connection;
    explicit SelectionTransfer(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> m_x;
};

} // namespace winsys
