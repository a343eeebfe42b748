// Message maps: tables from a control or command number to a handler.
#pragma once

#include <cstddef>

namespace winsys {

template <class T>
struct CommandEntry
{
    int id;
    void (T::*handler)();
};

// Runs the handler bound to id; false when the table has none (the number is then left to
// the base class, which ignores what it does not know).
template <class T, std::size_t N>
bool RouteCommand(T& target, const CommandEntry<T> (&map)[N], int id)
{
    for (const auto& entry : map)
        if (entry.id == id) {
            (target.*entry.handler)();
            return true;
        }
    return false;
}

} // namespace winsys
