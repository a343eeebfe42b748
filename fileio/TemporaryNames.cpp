/*
 * Builds the names of temporary files and takes them apart again. A writer's name comes from the
 * target, process id and serial number, with the target's part cut to fit the folder's limit. The
 * reverse path reads the numbers from the end of a name, and the check against a target rebuilds
 * the name and compares the whole.
 */
#include "fileio/TemporaryNames.h"

#include "fileio/PathText.h"

#include <climits>
#include <limits>

#include <unistd.h>

namespace fileio {
namespace {

std::size_t NameLimit(const std::string& folder)
{
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 both on failure and where there is no limit; NAME_MAX then stands in.
    return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// The first 'length' bytes of a UTF-8 name, not cutting a character in two.
std::string Prefix(const std::string& name, std::size_t length)
{
    if (length >= name.size())
        return name;
    // A byte 10xxxxxx continues a character, so the cut moves back to that character's first byte:
    // "aé" (61 c3 a9) cut at 2 becomes "a".
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xc0) == 0x80)
        --length;
    return name.substr(0, length);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal number that ends at 'end' (exclusive) and starts after 'begin'; its first
// digit's position in 'begin'. False without digits or with a leading zero.
bool NumberBefore(const std::string& name, std::size_t end, std::size_t& begin,
                  unsigned long long& value)
{
    begin = end;
    // Nineteen digits always fit 64 bits, so the sum below cannot overflow. In a longer run the
    // byte before 'begin' is still a digit, and the caller's separator check refuses it.
    while (begin > 0 && IsDigit(name[begin - 1]) && end - begin < 19)
        --begin;
    if (begin == end || (name[begin] == '0' && end - begin > 1))
        return false;
    value = 0;
    for (std::size_t i = begin; i < end; ++i)
        value = value * 10 + static_cast<unsigned>(name[i] - '0');
    return true;
}

} // namespace

std::string TemporaryFileName(const std::string& name, std::size_t nameLimit, pid_t pid,
                              unsigned serial)
{
    const std::string suffix = "." + std::to_string(pid) + "-" + std::to_string(serial) + "~";
    // The 1 is the leading dot: limit 255 and suffix ".1234-7~" (8 bytes) leave 246 bytes for the
    // name.
    const std::size_t room = nameLimit > suffix.size() + 1 ? nameLimit - suffix.size() - 1 : 0;
    return "." + Prefix(name, room) + suffix;
}

std::string TemporaryName(const std::string& target, pid_t pid, unsigned serial)
{
    const std::string folder = FolderOf(target);
    return folder + TemporaryFileName(FileNameOf(target), NameLimit(folder), pid, serial);
}

bool IsTemporaryOf(const std::string& name, const std::string& target)
{
    unsigned long long serial = 0;
    const pid_t pid = TemporaryWriter(name, &serial);
    // Comparing whole names also matches a shortened one, since the target is cut the same way
    // here.
    return pid != 0 && name == TemporaryFileName(target, NAME_MAX, pid, unsigned(serial));
}

pid_t TemporaryWriter(const std::string& name, unsigned long long* serialOut)
{
    if (name.size() < 6 || name.front() != '.' || name.back() != '~')
        return 0;
    std::size_t serialBegin = 0, pidBegin = 0;
    unsigned long long serial = 0, pid = 0;
    // The leading dot stops the digits, so serialBegin is at least 1 and the index before it is
    // valid.
    if (!NumberBefore(name, name.size() - 1, serialBegin, serial) || name[serialBegin - 1] != '-')
        return 0;
    // A pidBegin of 3 or more leaves at least one byte of target name between the two dots, as in
    // ".a.12-3~".
    if (!NumberBefore(name, serialBegin - 1, pidBegin, pid) || pidBegin < 3 ||
        name[pidBegin - 1] != '.')
        return 0;
    // Both numbers must fit their types before the casts; pid 0 is kept to mean "not a temporary".
    if (pid == 0 || pid > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max()) ||
        serial > std::numeric_limits<unsigned>::max())
        return 0;
    if (serialOut)
        *serialOut = serial;
    return static_cast<pid_t>(pid);
}

} // namespace fileio
