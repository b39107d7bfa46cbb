#ifdef __EMSCRIPTEN__
#include "engine/sdl/browser_canvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace engine {
namespace {

// On canvases of its own, so that the game's canvas can still take a 2D context. The name is
// the driver's where the browser gives it (WEBGL_debug_renderer_info), else WebGL's own.
// 0: no WebGL; 1: WebGL; 2: WebGL the browser finds too slow (failIfMajorPerformanceCaveat).
// The answer is kept for the browser that gave it (its user agent names its version): making
// two WebGL contexts cost a slow phone's start 40 ms at every visit.
EM_JS(int, AskWebGl, (char* name, int size), {
  const KEY = 'pucco.webgl';
  const agent = navigator.userAgent;
  let kept = null;
  try { kept = JSON.parse(localStorage.getItem(KEY)); } catch (e) {}
  if (!kept || kept.agent !== agent || ![0, 1, 2].includes(kept.asked) || typeof kept.name !== 'string') {
    kept = { agent: agent, asked: 0, name: "" };
    const gl = document.createElement('canvas').getContext('webgl');
    if (gl) {
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      kept.name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
      const fast = document.createElement('canvas').getContext('webgl', { failIfMajorPerformanceCaveat: true });
      for (const c of [gl, fast]) {
        const lose = c && c.getExtension('WEBGL_lose_context');
        if (lose) lose.loseContext();
      }
      kept.asked = fast ? 1 : 2;
    }
    try { localStorage.setItem(KEY, JSON.stringify(kept)); } catch (e) {}
  }
  stringToUTF8(kept.name, name, size);
  return kept.asked;
});

SDL_Point CanvasSize() {
  SDL_Point size{0, 0};
  emscripten_get_canvas_element_size("#canvas", &size.x, &size.y);
  return size;
}

// The frame's pixels are read in place, through an ImageData over the wasm memory, made again
// when the memory grows or the frame moves; only the given places are put on the canvas. The
// frame is opaque, so the canvas is: the page composites it without blending. It is of the
// canvas's own pixels, shown one for one: picked, not filtered, which is the same picture at
// half the compositor's cost where it composites on the CPU.
EM_JS(void, PutOnCanvas, (const unsigned char* rgba, int w, int h, const SDL_Rect* places, int count), {
  const canvas = Module['canvas'];
  let out = Module['puccoCanvas'];
  if (!out || out.canvas !== canvas) {
    out = Module['puccoCanvas'] = { canvas: canvas, context: canvas.getContext('2d', { alpha: false }) };
    canvas.style.imageRendering = 'pixelated';
  }
  if (!out.image || out.image.data.buffer !== HEAPU8.buffer || out.at !== rgba || out.image.width !== w ||
      out.image.height !== h) {
    out.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h);
    out.at = rgba;
  }
  for (let i = 0; i < count; ++i) {
    const r = (places >> 2) + 4 * i;
    out.context.putImageData(out.image, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
  }
});

}  // namespace

WebGl BrowserWebGl() {
  char name[256] = {};
  const int asked = AskWebGl(name, sizeof name);
  return {asked ? name : "", asked == 2};
}

CanvasFrame::Output BrowserCanvas() { return {&CanvasSize, &PutOnCanvas}; }

}  // namespace engine
#endif
