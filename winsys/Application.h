// Application start-up.
#pragma once

#include <string>

namespace winsys {

class Application
{
public:
    virtual ~Application() = default;
    // Runs once when the program starts; returning false ends the program.
    virtual bool InitInstance() = 0;
};

// Prepares the window system (Chinese translations, high-DPI scaling, application name and
// version, settings organisation), runs app.InitInstance() and returns the exit code.
// Qt gets the program's name alone: the command line is the program's, read before.
int RunApplication(Application& app, const char* programName);

// Sets the organisation under which the application's settings would be kept.
void SetSettingsKey(const std::string& key);

// Writes a line to the debug output.
void TraceWarning(const std::string& text);

// Shows the wait cursor while alive (nothing happens without a running window system).
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_active;
};

} // namespace winsys
