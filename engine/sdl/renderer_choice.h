#pragma once
// Which of SDL's renderers a window draws with. A software rasteriser behind OpenGL (Mesa's
// llvmpipe on a machine without a GPU, SwiftShader behind a browser's WebGL) costs several times
// what SDL's own software renderer does, so the cheapest is the accelerated one only where a
// real GPU is behind it. In the browser the software renderer composes a frame of the canvas's
// pixels and puts only its changes on the canvas (canvas_frame.h).
#include <string>

namespace engine {

struct SdlRenderContext;

enum class RendererChoice { Cheapest, Software, Accelerated };

// "software" and "accelerated", as --renderer takes them; false for any other word.
bool ParseRendererChoice(const std::string& word, RendererChoice& out);

// SDL's renderer for the game window of `ctx`, as `choice` asks, into `ctx` (with its frame
// format, and the canvas's frame in the browser); `why` says what decided. False with SDL's
// error when none can be made.
bool CreateWindowRenderer(SdlRenderContext& ctx, RendererChoice choice, std::string& why);

}  // namespace engine
