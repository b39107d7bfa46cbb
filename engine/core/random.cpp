#include "engine/core/random.h"

namespace engine {
namespace {

// A uniform draw in [0, count) from the generator's 32 bits, by multiplying and keeping the high
// half (rejecting the few low halves that would favour some values). Written out rather than
// left to std::uniform_int_distribution, whose method each standard library picks for itself:
// this is the one GCC's library uses, so a seed gives the same game natively and in the browser.
uint32_t Below(std::mt19937& gen, uint32_t count) {
  uint64_t product = uint64_t{static_cast<uint32_t>(gen())} * count;
  auto low = static_cast<uint32_t>(product);
  if (low < count) {
    const uint32_t threshold = (0u - count) % count;
    while (low < threshold) {
      product = uint64_t{static_cast<uint32_t>(gen())} * count;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

}  // namespace

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint32_t count = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
  return static_cast<int>(static_cast<uint32_t>(min) + Below(gen_, count));
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Draw on a 2^24 grid so that both ends can come up.
  uint32_t n = Below(gen_, (1u << 24) + 1);
  return min + (max - min) * (static_cast<float>(n) / static_cast<float>(1u << 24));
}

}  // namespace engine
