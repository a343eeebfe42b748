// Any text as a parameter edit would read it: no crash, and every number read back is one
// the edit can show and read again unchanged.
#include "winsys/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

void Require(bool promise)
{
    if (!promise)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto value = winsys::ParseInt(text)) {
        const auto again = winsys::ParseInt(winsys::FormatNumber(*value));
        Require(again && *again == *value);
    }
    if (const auto value = winsys::ParseDouble(text)) {
        Require(std::isfinite(*value));
        const auto again = winsys::ParseDouble(winsys::FormatNumber(*value));
        Require(again && *again == *value);
    }
    return 0;
}
