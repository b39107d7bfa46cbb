#pragma once
// Which of SDL's renderers a window draws with. A software rasteriser behind OpenGL (Mesa's
// llvmpipe on a machine without a GPU, SwiftShader behind a browser's WebGL) costs several times
// what SDL's own software renderer does, so the cheapest is the accelerated one only where a
// real GPU is behind it. In the browser the software renderer composes a frame of the canvas's
// pixels and puts only its changes on the canvas (canvas_frame.h).
#include <memory>
#include <string>

#include "engine/sdl/gl_probe.h"

namespace engine {

struct SdlRenderContext;

enum class RendererChoice { Cheapest, Software, Accelerated };

// "software" and "accelerated", as --renderer takes them; false for any other word.
bool ParseRendererChoice(const std::string& word, RendererChoice& out);

// The cheapest renderer where OpenGL (WebGL in the browser) is as `gl` says, and `because` of
// what, as the window's log line says it: the accelerated one only for a real GPU.
RendererChoice CheapestFor(const GlFacts& gl, std::string& because);

// Starts finding what the machine draws with, where that is slow to learn (a child process on
// the desktop, gl_probe.h): before SDL's video starts, so that it runs beside the window's
// opening. Null where nothing needs starting.
std::unique_ptr<GlProbe> StartGlProbe(RendererChoice choice);

// SDL's renderer for the game window of `ctx`, as `choice` asks, into `ctx` (with its frame
// format, and the canvas's frame in the browser); `because` says what decided, from `probe` when
// one was started. False with `error` when none can be made.
bool CreateWindowRenderer(SdlRenderContext& ctx, RendererChoice choice, GlProbe* probe, std::string& because,
                          std::string& error);

}  // namespace engine
