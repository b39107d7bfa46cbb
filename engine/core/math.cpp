#include "engine/core/math.h"

namespace engine {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float max_delta) {
  Vector3 d = target - current;
  float sq = d.SqrMagnitude();
  if (sq == 0 || (max_delta >= 0 && sq <= max_delta * max_delta)) return target;
  float dist = std::sqrt(sq);
  return current + d * (max_delta / dist);
}

}  // namespace engine
