#include "engine/core/game_time.h"

namespace engine {

void Time::Advance(float real_seconds) {
  if (real_seconds < 0) real_seconds = 0;
  if (real_seconds > MAX_STEP) real_seconds = MAX_STEP;
  real_frame_time = real_seconds;
  frame_time = real_seconds * time_scale;
  time += frame_time;
  ++frame_count;
}

}  // namespace engine
