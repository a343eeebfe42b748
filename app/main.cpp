#include "app/CommandLine.h"
#include "app/Lumivex.h"

#include <iostream>

int main(int argc, char** argv)
{
    // Answered before the window system starts, so they work without a display.
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    if (commandLine.action != CommandLine::Action::Run)
        return AnswerCommandLine(commandLine, std::cout, std::cerr);
    theApp.m_startFile = commandLine.file;
    return winsys::RunApplication(theApp, argc, argv);
}
