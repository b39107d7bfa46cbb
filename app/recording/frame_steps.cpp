#include "app/recording/frame_steps.h"

#include <cmath>

namespace app {

double FrameSteps::Step(double measured) {
  const double due = measured + carried_;
  // A frame quicker than what the last one stepped ahead: the game waits for real time.
  if (due <= 0) {
    carried_ = due;
    return 0;
  }
  const double periods = std::round(due / period_);
  if (periods >= 1 && periods <= MAX_PERIODS && std::abs(due - periods * period_) <= TOLERANCE * period_) {
    const double step = periods * period_;
    carried_ = due - step;
    return step;
  }
  carried_ = 0;
  return due;
}

}  // namespace app
