// Ctrl+C during a batch: the files in hand are finished, no new one is begun. A second
// Ctrl+C ends the program at once, as without the handler (outputs stay complete or absent).
#pragma once

namespace batch {

void StopOnInterrupt();
bool Interrupted();

} // namespace batch
