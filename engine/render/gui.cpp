#include "engine/render/gui.h"

#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace engine {

void Gui::DrawTexture(Rect r, const Texture* tex) {
  if (tex && RenderSettings::renderer) RenderSettings::renderer->DrawGui(*tex, r, color);
}

}  // namespace engine
