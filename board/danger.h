// The danger check: will this turn's blasts, chains included, reach the cell with corner (x, y)?
#pragma once

namespace vk {
class GameObject;
// Returns 1 or 0; marks the caller visited (its `patikra`, when the caller is a bomb).
int check_if_fatal(GameObject& caller, double x, double y);
}  // namespace vk
