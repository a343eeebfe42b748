// The session's steps kept in the user's state folder after every step, so that an end without
// a save (Esc, a crash, SIGKILL) loses at most the step in hand, and the next start can offer
// them again. One small file, replaced whole; no picture in it.
#pragma once

#include "fileio/FileStamp.h"
#include "recipe/Steps.h"
#include "res/Fault.h"

#include <optional>
#include <string>

namespace session {

class Session;

struct KeptSteps
{
    recipe::Steps steps;      // a recipe: the opened file's path and size, the steps
    fileio::FileStamp source; // the opened file as it was when it was opened
    std::string reference;    // the comparison's reference picture; empty for none
};

// The file's text: the recipe as the recipe writer makes it, with the stamp and the reference,
// and the source's and the reference's paths as their bytes (the recipe's text is UTF-8).
std::string KeptStepsText(const KeptSteps& kept);
// Nothing for a text that is no such file (another version, a recipe with a fault).
std::optional<KeptSteps> ReadKeptSteps(const std::string& text);

// Why the steps cannot be restored, for the notebook: the opened file is gone or is no longer
// the one the steps were taken on. Nothing when they can.
std::optional<res::Fault> WhyNotRestorable(const KeptSteps& kept);

class StepsKeeper
{
public:
    // "steps.json" in the given folder, made when first written.
    explicit StepsKeeper(std::string folder);

    // The steps from the last open up to the current one, and the reference, written when
    // they differ from what was written last. Left as they are when there is nothing to
    // restore from (a picture from the clipboard, no step after the open) or the steps cannot
    // be written as a recipe (a difference view taken as the source): the file then keeps the
    // newest steps that can be restored.
    void Keep(const Session& session, const std::string& reference);
    // What the file holds; nothing when it is absent or is no such file.
    std::optional<KeptSteps> Load() const;
    // The last run's steps declined: the file removed, unless this run has written its own.
    void ForgetLastRun();

    const std::string& File() const { return m_file; }

private:
    std::string m_folder;
    std::string m_file;
    std::string m_written;        // the text last written
    const void* m_open = nullptr; // the open step the stamp belongs to, and its file
    std::string m_openPath;
    std::optional<fileio::FileStamp> m_stamp;
    bool m_warned = false;
};

} // namespace session
