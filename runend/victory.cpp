#include "runend/victory.h"

namespace vk {

void assign_victory(GameObject&) {}

}  // namespace vk
