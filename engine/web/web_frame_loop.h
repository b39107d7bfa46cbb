#pragma once
// The browser owns the loop: a blocking loop would freeze the page, so the game's frame runs
// from the page's animation-frame callback instead, once per display frame.
namespace engine {

class WebFrameLoop {
 public:
  // Called with the real seconds since the previous frame (0 for the first).
  using Frame = void (*)(double real_seconds);

  // Starts calling `frame`; returns at once, and main may return after it.
  static void Start(Frame frame);
  // No further frames: what was drawn last stays on the page.
  static void Stop();
};

}  // namespace engine
