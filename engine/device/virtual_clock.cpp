#include "engine/device/virtual_clock.h"

namespace engine {

VirtualClock::VirtualClock(double unix_seconds, int utc_offset_seconds)
    : now_(unix_seconds), offset_(utc_offset_seconds) {}

double VirtualClock::UnixSeconds() { return now_; }

int VirtualClock::UtcOffsetSeconds() { return offset_; }

void VirtualClock::Advance(double seconds) { now_ += seconds; }

}  // namespace engine
