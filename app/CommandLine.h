// The command line: `lumivex [FILE]`, `--help`, `--version`, and the batch without a window,
// `lumivex --apply RECIPE --output DIR [--all-steps] [--jobs N] [--reference DIR_OR_FILE]
// [--report FILE.csv] FILE...`.
#pragma once

#include "res/Fault.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct CommandLine
{
    enum class Action
    {
        Run,     // start the window, opening 'file' once it is shown when there is one
        Help,    // print the usage and end
        Version, // print the version and end
        Refuse,  // a wrong command line: say why ('problem'), print the usage, end
        Apply,   // run the recipe on 'files' into 'output', without a window
    };

    Action action = Action::Run;
    std::string file;                  // as given, in the file system's encoding; empty: none
    std::optional<res::Fault> problem; // for Refuse

    // For Apply: the recipe file, the output folder, whether every step's result is written,
    // how many files at most at once (0: one a core), and the files, all as given.
    std::string recipe;
    std::string output;
    bool allSteps = false;
    int jobs = 0;
    std::string report;    // the table of figures as CSV; empty: none
    std::string reference; // the reference picture (a file, or a folder matched by name)
    std::vector<std::string> files;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// Prints what a command line other than Run asks for and returns the exit code: 0 for the
// usage or the version on 'out', 2 for a refusal with the usage on 'err'.
int AnswerCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
