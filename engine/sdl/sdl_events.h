#pragma once
// Turns SDL's queued events into engine input; the app pumps once a frame, before Host::Frame.
#include <SDL.h>

namespace engine {

class SdlRenderer;
class SdlWindowControls;

class SdlEvents {
 public:
  // Drains the queue, mapping pointers through the letterbox of `view`'s window. `controls`, when
  // given, takes the window's own events first; with `wait`, it blocks until an event comes.
  void Pump(const SdlRenderer& view, SdlWindowControls* controls = nullptr, bool wait = false);
  // One event, for a window of window_w x window_h showing a screen of screen_w x screen_h.
  void Feed(const SDL_Event& e, int window_w, int window_h, int screen_w, int screen_h);

 private:
  // Only the first finger down is the primary button; the others are ignored until it lifts.
  bool finger_down_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace engine
