// The table of the operations, in the order of the list in commands/CMakeLists.txt (one line
// an operation, the fifteen of the menus first): the build writes that list as
// commands/OperationList.inc, "X(Gamma)" a line, each naming the function its own file
// (commands/<family>/<Name>.cpp) defines.
#include "commands/CommandTable.h"

#include "res/Translate.h"
#include "res/resource.h"

#include <deque>

namespace commands {
namespace operations {
#define X(name) Command name();
#include "commands/OperationList.inc"
#undef X
} // namespace operations

namespace {

// Operations outside the fifteen have no id of their own: they are numbered in the list's
// order from ID_CATALOGUE_FIRST.
std::vector<Command> Listed()
{
    std::vector<Command> table = {
#define X(name) operations::name(),
#include "commands/OperationList.inc"
#undef X
    };
    int next = ID_CATALOGUE_FIRST;
    for (Command& command : table)
        if (command.id == 0)
            command.id = next++;
    return table;
}

// The table in the interface's language; its texts stay for the life of the process.
std::vector<Command> Translated(std::vector<Command> table)
{
    static std::deque<std::string> texts;
    const auto translated = [](const char* text) {
        return *text ? texts.emplace_back(res::Translate("commands", text)).c_str() : text;
    };
    for (Command& command : table) {
        command.text = translated(command.text);
        command.formula = translated(command.formula);
        command.help = translated(command.help);
        for (const char*& place : command.menu)
            place = translated(place);
        for (Parameter& parameter : command.parameters)
            parameter.label = translated(parameter.label);
    }
    return table;
}

} // namespace

const std::vector<Command>& Table()
{
    static const std::vector<Command> table =
        res::EnglishInterface() ? Translated(Listed()) : Listed();
    return table;
}

const Command* FindById(int id)
{
    for (const Command& command : Table())
        if (command.id == id)
            return &command;
    return nullptr;
}

const Command* FindByKey(std::string_view key)
{
    for (const Command& command : Table())
        if (key == command.key)
            return &command;
    return nullptr;
}

} // namespace commands
