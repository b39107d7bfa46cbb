#pragma once
// What a desktop window does for the player around the game: F11 or Alt+Enter toggles full
// screen (the picture stays letterboxed), the place and size it has out of full screen are kept
// for the next run, and it tells when it cannot be seen, so that the app stops drawing.
#include <SDL.h>

#include "engine/sdl/window_placement.h"

namespace engine {

class SdlWindowControls {
 public:
  // `opened` is where the window was put, which a window opened in full screen cannot tell.
  SdlWindowControls(SDL_Window* window, const WindowPlacement& opened);
  // True when the event was the window's own: the game does not see it.
  bool Handle(const SDL_Event& e);
  void ToggleFullscreen();
  // False while minimised or hidden: there is nothing to draw for.
  bool Visible() const;
  // The place out of full screen, and whether the window is in full screen now.
  WindowPlacement Placement() const;

 private:
  void KeepPlace();
  SDL_Window* window_;
  WindowPlacement windowed_;
};

}  // namespace engine
