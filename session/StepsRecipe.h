// The session's steps as the recipe library takes them (the recipe file, the Python script),
// and a recipe run as steps of the session.
#pragma once

#include "recipe/Steps.h"
#include "session/Failure.h"

#include <string>

namespace session {

class Session;

// The steps from the last open up to the current one. A failure when they
// cannot be written as a recipe: nothing opened, or a difference view taken as the source.
Outcome RecipeOf(const Session& session, recipe::Steps& steps);

// The steps run on the opened picture, each recorded as if chosen from the menu; stops at
// the first that fails, naming it. All on the calling thread, every view a "result as source"
// may take included: the window runs recipes through session::RecipeRun, which the tests hold
// against this.
Outcome RunSteps(Session& session, const std::vector<recipe::Step>& steps);

// A recipe file read and checked; a fault names the line and the field.
Outcome ReadRecipeFile(const std::string& path, recipe::Steps& steps);
// A text as the whole new content of the file, replacing it only once complete.
Outcome WriteTextFile(const std::string& path, const std::string& text);

} // namespace session
