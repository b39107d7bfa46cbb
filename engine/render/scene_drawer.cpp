#include "engine/render/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void SceneDrawer::Draw(Scene& scene, Renderer& renderer) {
  Camera* cam = scene.main_camera();
  renderer.BeginFrame(Screen::width, Screen::height, cam ? cam->background : Color{0, 0, 0, 1});
  if (!cam || !renderer.draws_pixels()) return;
  order_.clear();
  for (SpriteRenderer* r : scene.renderers_)
    if (r->sprite && r->sprite->texture && r->IsActiveAndEnabled()) order_.push_back(r);
  // Ties keep creation order; the key makes an unstable sort enough.
  std::sort(order_.begin(), order_.end(), [&](SpriteRenderer* a, SpriteRenderer* b) {
    float za = a->transform().position().z, zb = b->transform().position().z;
    if (za != zb) return za > zb;
    return a->creation_index() < b->creation_index();
  });
  float u = cam->units_per_pixel();
  for (SpriteRenderer* r : order_) {
    Vector3 centre;
    Vector2 size;
    r->WorldBounds(centre, size);
    const Vector2 k = r->picture_scale;
    centre.y -= size.y * (1 - k.y) * 0.5f;
    size = {size.x * k.x, size.y * k.y};
    Vector3 s = r->transform().lossy_scale();
    Vector3 p = cam->WorldToScreen(centre);
    bool fx = ((s.x < 0) && !r->keep_readable) != r->flip_x;
    bool fy = ((s.y < 0) && !r->keep_readable) != r->flip_y;
    renderer.DrawSprite(*r->sprite->texture, p.x, Screen::height - p.y, size.x / u, size.y / u,
                        -r->transform().world_rotation_z(), fx, fy,
                        r->color * RenderSettings::LightOf(r->game_object().layer));
  }
}

}  // namespace engine
