// Lines of the keys and elements of a JSON text, which nlohmann's values do not keep, so that
// a fault found after parsing can name its line.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace recipe {

struct JsonLines
{
    // JSON pointer ("/steps/1/values/gamma") → the line (from 1) of the key, or of the
    // element's first character for array elements and the root.
    std::map<std::string, int> lines;
    bool valid = false;
    int errorLine = 0;     // for a text that is no JSON
    std::string errorPath; // the pointer of the value being read then
    std::string errorText; // nlohmann's own words, for the log

    // The line of a pointer, or of its nearest parent that has one.
    int LineOf(std::string pointer) const;
};

JsonLines FindJsonLines(const std::string& text);

} // namespace recipe
