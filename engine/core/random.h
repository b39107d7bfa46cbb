#pragma once
// The shared seedable random generator of the game process.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint32_t seed) { gen_.seed(seed); }
  // Uniform int in [min, max); returns min when the range is empty.
  static int Range(int min, int max);
  // Uniform float in [min, max], both ends included.
  static float Range(float min, float max);

 private:
  static inline std::mt19937 gen_{12345u};
};

}  // namespace engine
