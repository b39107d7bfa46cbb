#pragma once
// Wall clock of headless runs: advances by each frame's real step, and scripts move it.
#include "engine/device/device.h"

namespace engine {

class VirtualClock final : public WallClock {
 public:
  VirtualClock(double unix_seconds, int utc_offset_seconds);
  double UnixSeconds() override;
  int UtcOffsetSeconds() override;
  void Advance(double seconds);
  // Sets the clock outright: a replay starts where its recording did.
  void Set(double unix_seconds, int utc_offset_seconds) {
    now_ = unix_seconds;
    offset_ = utc_offset_seconds;
  }
  // A flight across time zones or a change of daylight saving: the local time jumps, Unix time does not.
  void SetUtcOffset(int seconds) { offset_ = seconds; }

 private:
  double now_;
  int offset_;
};

}  // namespace engine
