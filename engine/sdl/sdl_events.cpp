#include "engine/sdl/sdl_events.h"

#include "engine/core/input.h"
#include "engine/device/device.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_window_controls.h"

namespace engine {
namespace {

struct KeyBinding {
  SDL_Keycode code;
  Key key;
};
// The Android back key arrives as AC_BACK and means the same as Escape.
constexpr KeyBinding KEYS[] = {
    {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_SPACE, Key::Space}};

}  // namespace

void SdlEvents::Pump(const SdlRenderer& view, SdlWindowControls* controls, bool wait) {
  SDL_Event e;
  for (bool got = wait ? SDL_WaitEvent(&e) == 1 : SDL_PollEvent(&e); got; got = SDL_PollEvent(&e)) {
    if (controls && controls->Handle(e)) continue;
    // Asked at every event: one before it may have resized the window.
    int w = 0, h = 0;
    if (view.window()) SDL_GetWindowSize(view.window(), &w, &h);
    Feed(e, w, h, view.screen_width(), view.screen_height());
  }
}

void SdlEvents::Feed(const SDL_Event& e, int window_w, int window_h, int screen_w, int screen_h) {
  auto at = [&](float x, float y) { return WindowToScreen({x, y}, window_w, window_h, screen_w, screen_h); };
  auto finger_at = [&](const SDL_TouchFingerEvent& f) { return at(f.x * window_w, f.y * window_h); };
  switch (e.type) {
    case SDL_QUIT:
      Device::Quit();
      break;
    case SDL_KEYUP:
      for (const KeyBinding& k : KEYS)
        if (k.code == e.key.keysym.sym) Input::FeedKeyReleased(k.key);
      break;
    // Touches are read as fingers; SDL's mouse copies of them would count twice.
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        Input::FeedPointer(at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Input::FeedButton(e.type == SDL_MOUSEBUTTONDOWN,
                          at(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_FINGERDOWN:
      if (finger_down_) break;
      finger_down_ = true;
      finger_ = e.tfinger.fingerId;
      Input::FeedButton(true, finger_at(e.tfinger));
      break;
    case SDL_FINGERMOTION:
      if (finger_down_ && e.tfinger.fingerId == finger_) Input::FeedPointer(finger_at(e.tfinger));
      break;
    case SDL_FINGERUP:
      if (!finger_down_ || e.tfinger.fingerId != finger_) break;
      finger_down_ = false;
      Input::FeedButton(false, finger_at(e.tfinger));
      break;
    default:
      break;
  }
}

}  // namespace engine
