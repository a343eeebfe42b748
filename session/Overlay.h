// The overlay view: a binary result's white pixels tinted half-transparent red over the
// source it was made from.
#pragma once

#include "picture/Picture.h"

#include <string>

namespace session {

struct State;

// The overlay of the state's result on its source; throws as the operations do.
picture::Picture OverlayOf(const State& state);
// "叠加到原图：固定阈值 t = 100"
std::string OverlayCaption(const std::string& command);

} // namespace session
