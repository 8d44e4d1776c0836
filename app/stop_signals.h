// SIGTERM and SIGINT end the program the way a quit does: the frame under way is finished, pictures
// still being written are finished and every save is whole, then the program ends. A second signal of
// the same kind ends it at once.
#pragma once

namespace vk {

// Installs the handlers (once, at the program's start).
void catch_stop_signals();
// Whether one of the signals has come.
bool stop_requested();

}  // namespace vk
