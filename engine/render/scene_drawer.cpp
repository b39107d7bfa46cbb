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

namespace {

// How much a backdrop of `size` at `centre` must grow about the view's centre to leave none of the
// view bare; 1 when it already covers it (or cannot, lying off the view's centre).
float CoverScale(const Camera& cam, Vector3 centre, Vector2 size) {
  if (Screen::width <= 0 || Screen::height <= 0) return 1;
  const float hh = cam.view_half_height();
  const float hw = hh * static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
  const Vector3 c = cam.transform().position();
  const float reach[4] = {c.x - centre.x + size.x / 2, centre.x + size.x / 2 - c.x,
                          c.y - centre.y + size.y / 2, centre.y + size.y / 2 - c.y};
  const float need[4] = {hw, hw, hh, hh};
  float k = 1;
  for (int i = 0; i < 4; ++i)
    if (reach[i] > 0) k = std::max(k, need[i] / reach[i]);
  return k;
}

}  // namespace

void SceneDrawer::Draw(Scene& scene, Renderer& renderer) {
  Camera* cam = scene.main_camera();
  renderer.BeginFrame(Screen::width, Screen::height, cam ? cam->background : Color{0, 0, 0, 1});
  if (!cam || !renderer.draws_pixels()) return;
  order_.clear();
  for (SpriteRenderer* r : scene.Registered<SpriteRenderer>())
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
    if (r->cover_view) {
      const float k = CoverScale(*cam, centre, size);
      const Vector3 c = cam->transform().position();
      centre = c + (centre - c) * k;
      size = size * k;
    }
    Vector3 s = r->transform().lossy_scale();
    Vector3 p = cam->WorldToScreen(centre);
    bool fx = ((s.x < 0) && !r->keep_readable) != r->flip_x;
    bool fy = ((s.y < 0) && !r->keep_readable) != r->flip_y;
    renderer.DrawSprite(*r->sprite->texture, p.x, Screen::height - p.y, size.x / u, size.y / u,
                        -r->transform().world_rotation_z(), fx, fy,
                        r->color * RenderSettings::LightOf(r->own_light));
  }
}

}  // namespace engine
