#include "platform/instance.h"

#include <atomic>

#include "platform/world.h"

namespace vk {

int detail::new_kind_slot() {
  static std::atomic<int> next{0};
  return next++;
}

namespace {

// Freed blocks by size, in steps of 16 bytes, each list threaded through the blocks themselves, for the
// thread that freed them (instances live on the main thread). AddressSanitizer builds give every block
// back to the allocator, so that a use of a freed instance is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 16;
constexpr std::size_t kSteps = 256;  // blocks up to 4 KB are kept

struct FreeBlock {
  FreeBlock* next;
};
thread_local FreeBlock* free_blocks[kSteps + 1] = {};
thread_local bool blocks_released = false;  // the thread is ending: blocks go back to the allocator

// Gives the kept blocks back when the thread ends.
struct ReleaseAtThreadEnd {
  ~ReleaseAtThreadEnd() {
    blocks_released = true;
    for (FreeBlock*& head : free_blocks)
      while (head) {
        FreeBlock* next = head->next;
        ::operator delete(head);
        head = next;
      }
  }
};
void release_at_thread_end() { static thread_local ReleaseAtThreadEnd release; }
thread_local bool release_arranged = false;

std::size_t steps_of(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* detail::pooled_new(std::size_t size) {
  const std::size_t steps = steps_of(size);
  if (!kPooled || steps > kSteps || blocks_released) return ::operator new(size);
  if (FreeBlock* b = free_blocks[steps]) {
    free_blocks[steps] = b->next;
    return b;
  }
  // Every block of a size step is as large as the step, whichever class it was first made for.
  return ::operator new(steps* kStep);
}

void detail::pooled_delete(void* p, std::size_t size) noexcept {
  if (!p) return;
  const std::size_t steps = steps_of(size);
  if (!kPooled || steps > kSteps || blocks_released) {
    ::operator delete(p);
    return;
  }
  if (!release_arranged) {
    release_arranged = true;
    release_at_thread_end();
  }
  auto* b = static_cast<FreeBlock*>(p);
  b->next = free_blocks[steps];
  free_blocks[steps] = b;
}

Instance::Instance() { timer.fill(-1); }

void Instance::destroy() {
  if (!alive_) return;
  alive_ = false;
  on_destroy();
}

int Instance::image_number() const {
  if (sprite_index.empty() || !world_) return 1;
  return world_->assets().sprite_frames(sprite_index);
}

void Instance::draw_self(Canvas& canvas) const {
  if (sprite_index.empty()) return;
  canvas.sprite(sprite_index, static_cast<int>(image_index), x, y, image_xscale, image_yscale, image_angle, image_blend,
                image_alpha);
}

void Instance::set_box(double left, double top, double right, double bottom) {
  has_box_ = true;
  box_ = {left, top, right, bottom};
}

}  // namespace vk
