// The pieces of a blast, in three stages: first-stage pieces set bombs off, second-stage pieces linger
// until the whole chain is over, third-stage pieces fade out together.
#pragma once

#include "board/families.h"

namespace vk {

class wave1 : public explosion_parent {
  VK_OBJECT(wave1)
};
class wave2 : public explosion_parent {
  VK_OBJECT(wave2)
};
class wave3 : public explosion_parent {
  VK_OBJECT(wave3)
};
class epicentre1 : public explosion_parent {
  VK_OBJECT(epicentre1)
};
class epicentre2 : public explosion_parent {
  VK_OBJECT(epicentre2)
};
class epicentre3 : public explosion_parent {
  VK_OBJECT(epicentre3)
};

}  // namespace vk
