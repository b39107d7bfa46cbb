#pragma once
// The steps of a window's frames from the real times measured. A time near a whole number of
// frame periods counts as exactly that many and the difference is carried into the next frame,
// so the game moves evenly, game time keeps to real time, and a steady hour records as one line.
namespace app {

class FrameSteps {
 public:
  // How far a measured time may be from a whole number of periods and still count as one.
  static constexpr double TOLERANCE = 0.25;  // of a period
  // Longer than this many periods is a stall, taken as it was measured.
  static constexpr int MAX_PERIODS = 8;

  explicit FrameSteps(double period_seconds) : period_(period_seconds) {}
  // The step for a frame whose real time was `measured` seconds.
  double Step(double measured);

 private:
  double period_;
  double carried_ = 0;  // real time measured and not yet stepped (or stepped ahead, below 0)
};

}  // namespace app
