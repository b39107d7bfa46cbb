#include "engine/core/game_time.h"

namespace engine {

void Time::Advance(double real_seconds) {
  if (real_seconds < 0) real_seconds = 0;
  if (real_seconds > MAX_STEP) real_seconds = MAX_STEP;
  double step = real_seconds * time_scale;
  real_frame_time = static_cast<float>(real_seconds);
  frame_time = static_cast<float>(step);
  time += step;
  ++frame_count;
}

}  // namespace engine
