// Numbers as the parameter edits show and read them, independent of the locale.
#pragma once

#include <optional>
#include <string>

namespace winsys {

// The shortest text that reads back to exactly the same value ("1", "-30", "0.5").
std::string FormatNumber(int value);
std::string FormatNumber(double value);

// The whole text as a number of the type, blanks around it allowed; nothing when the text is
// empty, not a number, fractional (for int), out of range or not finite.
std::optional<int> ParseInt(const std::string& text);
std::optional<double> ParseDouble(const std::string& text);

} // namespace winsys
