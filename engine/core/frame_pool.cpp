#include "engine/core/frame_pool.h"

#include <new>

namespace engine {
namespace {

constexpr std::size_t GRAIN = 64;
constexpr std::size_t CLASSES = 64;  // frames up to 4 KiB are pooled

struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* free_lists[CLASSES] = {};

std::size_t ClassOf(std::size_t size) { return (size + GRAIN - 1) / GRAIN; }

}  // namespace

void* FramePool::Allocate(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c >= CLASSES) return ::operator new(size);
  if (FreeBlock* b = free_lists[c]) {
    free_lists[c] = b->next;
    return b;
  }
  return ::operator new(c * GRAIN);
}

void FramePool::Free(void* p, std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c >= CLASSES) {
    ::operator delete(p);
    return;
  }
  auto* b = static_cast<FreeBlock*>(p);
  b->next = free_lists[c];
  free_lists[c] = b;
}

}  // namespace engine
