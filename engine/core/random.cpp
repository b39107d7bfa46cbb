#include "engine/core/random.h"

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(gen_);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Draw on a 2^24 grid so that both ends can come up.
  uint32_t n = std::uniform_int_distribution<uint32_t>(0, 1u << 24)(gen_);
  return min + (max - min) * (static_cast<float>(n) / static_cast<float>(1u << 24));
}

}  // namespace engine
