#include "bombs/particle_bursts.h"

#include "board/game_object.h"

namespace vk {

void bomb_bursts_system_create(GameObject&) {}

}  // namespace vk
