// A parameter dialog's members and the values a command's row asks for, one into the other:
// Dlg::Values() ties the members in the order of the row's asked (not fixed) parameters.
#pragma once

#include "session/Invocation.h"

#include <cmath>
#include <cstddef>
#include <tuple>

namespace mainwnd {

// The invocation's asked values into the dialog's members.
template <class... Members>
void PutAsked(const session::Invocation& invocation, std::tuple<Members&...> members)
{
    const auto& parameters = invocation.command->parameters;
    std::size_t next = 0;
    const auto nextAsked = [&]() -> double {
        while (parameters[next].fixed)
            ++next;
        return invocation.values[next++];
    };
    std::apply([&](Members&... member) { ((member = static_cast<Members>(nextAsked())), ...); },
               members);
}

// The invocation with the dialog's members in place of its asked values.
template <class... Members>
session::Invocation WithAsked(session::Invocation invocation, std::tuple<Members&...> members)
{
    const auto& parameters = invocation.command->parameters;
    std::size_t next = 0;
    const auto put = [&](double value) {
        while (parameters[next].fixed)
            ++next;
        invocation.values[next++] = value;
    };
    std::apply([&](Members&... member) { (put(static_cast<double>(member)), ...); }, members);
    return invocation;
}

} // namespace mainwnd
