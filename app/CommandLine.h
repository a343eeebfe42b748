// The command line: `lumivex [FILE]`, `--help`, `--version`.
#pragma once

#include <iosfwd>
#include <string>

struct CommandLine
{
    enum class Action
    {
        Run,     // start the window, opening 'file' once it is shown when there is one
        Help,    // print the usage and end
        Version, // print the version and end
        Refuse,  // a wrong command line: say why ('problem'), print the usage, end
    };

    Action action = Action::Run;
    std::string file;    // as given, in the file system's encoding; empty: none
    std::string problem; // for Refuse
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// Prints what a command line other than Run asks for and returns the exit code: 0 for the
// usage or the version on 'out', 2 for a refusal with the usage on 'err'.
int AnswerCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
