#include "winsys/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string_view>
#include <system_error>

namespace winsys {
namespace {

template <class T> std::string ShortestText(T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The text without surrounding blanks and without one leading '+' (from_chars takes only '-').
// Empty when nothing that could be a number is left, so "+-5" and "++5" are refused.
std::string_view NumberPart(const std::string& text)
{
    std::string_view view(text);
    while (!view.empty() && IsBlank(view.front()))
        view.remove_prefix(1);
    while (!view.empty() && IsBlank(view.back()))
        view.remove_suffix(1);
    if (!view.empty() && view.front() == '+') {
        view.remove_prefix(1);
        if (!view.empty() && (view.front() == '-' || view.front() == '+'))
            return {};
    }
    return view;
}

// from_chars reports total underflow (1e-400) and overflow (1e309) alike as out of range. The C
// library's reading in the "C" locale tells them apart: an underflow gives a signed zero.
std::optional<double> UnderflowedValue(std::string_view number)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string copy(number);
    const double value = strtod_l(copy.c_str(), nullptr, cLocale);
    if (value != 0.0)
        return std::nullopt;
    return value;
}

} // namespace

std::string FormatNumber(int value)
{
    return ShortestText(value);
}

std::string FormatNumber(double value)
{
    return ShortestText(value);
}

std::optional<int> ParseInt(const std::string& text)
{
    const std::string_view number = NumberPart(text);
    if (number.empty())
        return std::nullopt;
    const char* end = number.data() + number.size();
    int value = 0;
    const auto result = std::from_chars(number.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(const std::string& text)
{
    const std::string_view number = NumberPart(text);
    if (number.empty())
        return std::nullopt;
    const char* end = number.data() + number.size();
    double value = 0.0;
    const auto result = std::from_chars(number.data(), end, value);
    if (result.ptr != end)
        return std::nullopt;
    if (result.ec == std::errc::result_out_of_range)
        return UnderflowedValue(number);
    if (result.ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace winsys
