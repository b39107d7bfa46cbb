#pragma once
// Turns SDL's queued events into engine input; the app pumps once a frame, before Host::Frame.
#include <SDL.h>

namespace engine {

class SdlRenderer;

class SdlEvents {
 public:
  // Drains the queue, mapping pointers through the letterbox of `view`'s window.
  void Pump(const SdlRenderer& view);
  // One event, for a window of window_w x window_h showing a screen of screen_w x screen_h.
  void Feed(const SDL_Event& e, int window_w, int window_h, int screen_w, int screen_h);

 private:
  // Only the first finger down is the primary button; the others are ignored until it lifts.
  bool finger_down_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace engine
