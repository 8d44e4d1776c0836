// The particle systems and types of explosions and rubies, made at the start of every run.
#pragma once

namespace vk {
class GameObject;
void bomb_bursts_system_create(GameObject& self);
}  // namespace vk
