// The placement targets that announce next turn's bombs, their turning effects, and the run's first
// target.
#pragma once

#include "board/families.h"

namespace vk {

class Bobomb_target : public Target {
  VK_OBJECT(Bobomb_target)
};
class Lemonka_target : public Target {
  VK_OBJECT(Lemonka_target)
};
class Empress_target : public Target {
  VK_OBJECT(Empress_target)
};
class dis_target_pobo : public GameObject {
  VK_OBJECT(dis_target_pobo)
};
class dis_target_limo : public GameObject {
  VK_OBJECT(dis_target_limo)
};
class dis_target_empr : public GameObject {
  VK_OBJECT(dis_target_empr)
};
class fake_starting_target : public GameObject {
  VK_OBJECT(fake_starting_target)
};

}  // namespace vk
