#pragma once
// Recycles coroutine frames by size class so that a steady game allocates nothing per frame.
#include <cstddef>

namespace engine {

class FramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* p, std::size_t size);
};

}  // namespace engine
