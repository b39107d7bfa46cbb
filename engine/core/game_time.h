#pragma once
// Game time of the process: advanced once per frame by the host. The clock is kept
// in double precision so that long sessions keep advancing and waits stay exact;
// the per-frame steps are float, as all game math is.
#include <cstdint>

namespace engine {

struct Time {
  static constexpr float MAX_STEP = 0.1f;
  static inline double time = 0;            // game seconds since the scene started
  static inline float frame_time = 0;       // this frame's step, already scaled
  static inline float real_frame_time = 0;  // this frame's unscaled step
  static inline float time_scale = 1;
  static inline int64_t frame_count = 0;

  // Advances by one frame of `real_seconds` (capped) at the current scale.
  static void Advance(double real_seconds);
  static void Reset() { time = frame_time = real_frame_time = 0; time_scale = 1; frame_count = 0; }
};

}  // namespace engine
