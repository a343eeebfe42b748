// Finding a resource's entry in one of the tables of templates by its number.
#pragma once

#include <cstddef>

namespace res {

// The entry of 'table' whose 'key' member equals 'id'; null when there is none.
template <class Entry, std::size_t N>
const Entry* FindEntry(const Entry (&table)[N], int Entry::*key, int id)
{
    for (const Entry& entry : table)
        if (entry.*key == id)
            return &entry;
    return nullptr;
}

} // namespace res
