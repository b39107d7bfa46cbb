#include "engine/core/frame_pool.h"

#include <new>

namespace engine {
namespace {

constexpr std::size_t GRAIN = 64;
constexpr std::size_t CLASSES = 64;  // frames up to 4 KiB are pooled
// Blocks a size class gets at once when it runs dry: the touch sequences that wait behind a
// description or an ending while a new one starts each frame then never allocate again.
constexpr std::size_t BATCH = 16;

struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* free_lists[CLASSES] = {};

std::size_t ClassOf(std::size_t size) { return (size + GRAIN - 1) / GRAIN; }

}  // namespace

void* FramePool::Allocate(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c >= CLASSES) return ::operator new(size);
  if (!free_lists[c]) {
    // Pooled blocks are never given back, so one allocation can hold the whole batch.
    auto* chunk = static_cast<unsigned char*>(::operator new(BATCH * c * GRAIN));
    for (std::size_t i = 0; i < BATCH; ++i) Free(chunk + i * c * GRAIN, c * GRAIN);
  }
  FreeBlock* b = free_lists[c];
  free_lists[c] = b->next;
  return b;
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
