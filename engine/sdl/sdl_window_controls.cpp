#include "engine/sdl/sdl_window_controls.h"

namespace engine {
namespace {

bool TogglesFullscreen(const SDL_KeyboardEvent& key) {
  if (key.repeat) return false;
  const SDL_Keycode code = key.keysym.sym;
  return code == SDLK_F11 || ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}

}  // namespace

SdlWindowControls::SdlWindowControls(SDL_Window* window, const WindowPlacement& opened)
    : window_(window), windowed_(opened) {
  KeepPlace();
}

bool SdlWindowControls::Handle(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && TogglesFullscreen(e.key)) {
    ToggleFullscreen();
    return true;
  }
  if (e.type == SDL_WINDOWEVENT &&
      (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
    KeepPlace();
  return false;
}

void SdlWindowControls::ToggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindowControls::Visible() const {
  return !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

WindowPlacement SdlWindowControls::Placement() const {
  WindowPlacement p = windowed_;
  p.fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  return p;
}

void SdlWindowControls::KeepPlace() {
  // Full screen, maximised and minimised are states of the window, not places to come back to.
  constexpr Uint32 NOT_A_PLACE = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
  if (SDL_GetWindowFlags(window_) & NOT_A_PLACE) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
  // An X window manager puts the frame where a new window asks to be: the place kept is the
  // frame's corner, or the window would come back a title bar lower each run.
  int top = 0, left = 0;
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0 &&
      SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
    windowed_.x -= left;
    windowed_.y -= top;
  }
}

}  // namespace engine
