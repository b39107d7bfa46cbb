#include "engine/web/web_frame_loop.h"

#include <emscripten.h>

namespace engine {
namespace {

WebFrameLoop::Frame frame_ = nullptr;
double last_ms_ = -1;

void OnAnimationFrame() {
  const double now = emscripten_get_now();
  const double step = last_ms_ < 0 ? 0 : (now - last_ms_) / 1000;
  last_ms_ = now;
  frame_(step);
}

}  // namespace

void WebFrameLoop::Start(Frame frame) {
  frame_ = frame;
  last_ms_ = -1;
  // 0 frames a second: follow the display's animation frames. No simulated infinite loop, so
  // main returns to the browser and everything the frames use must outlive it.
  emscripten_set_main_loop(OnAnimationFrame, 0, false);
}

void WebFrameLoop::Stop() { emscripten_cancel_main_loop(); }

}  // namespace engine
