// The lifetime counters of savedata.ini, added to when a run ends (by the hero's death or by leaving it
// from the pause menu).
#pragma once

namespace vk {
class kontroleris;

// Adds the run to the lifetime counters (bombs by kind, score, turns while fewer than 91).
void run_end_accumulation(kontroleris& ctl);

}  // namespace vk
