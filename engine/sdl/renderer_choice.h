#pragma once
// Which of SDL's renderers a window draws with. A software rasteriser behind OpenGL (Mesa's
// llvmpipe on a machine without a GPU) costs several times what SDL's own software renderer
// does, so the cheapest is the accelerated one only where a real GPU is behind it.
#include <string>

namespace engine {

enum class RendererChoice { Cheapest, Software, Accelerated };

// "software" and "accelerated", as --renderer takes them; false for any other word.
bool ParseRendererChoice(const std::string& word, RendererChoice& out);

}  // namespace engine
