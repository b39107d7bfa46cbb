#pragma once
// The page's canvas as the browser build draws on it: what the browser says of its WebGL, and
// the canvas as the output of a frame composed by SDL's software renderer (canvas_frame.h).
// Only in the browser build.
#ifdef __EMSCRIPTEN__
#include <string>

#include "engine/sdl/canvas_frame.h"

namespace engine {

struct WebGl {
  std::string name;   // the driver's own renderer name where the browser tells it; empty: no WebGL
  bool slow = false;  // the browser itself finds it too slow for a page to ask for (on the CPU)
};
WebGl BrowserWebGl();

// The canvas SDL sized (Module.canvas), drawn through a 2D context of its own.
CanvasFrame::Output BrowserCanvas();

}  // namespace engine
#endif
