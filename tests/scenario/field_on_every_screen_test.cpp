// The field on every screen shape a phone or tablet has: a whole autoplayed game (all four
// endings) in which no food pucco, the player's pucco nor its lettering is drawn past the
// screen's edge, the background covers every view, a tall phone shows the field's width, and
// the first run's tip leaves the player's pucco in sight.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/automation/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/assets/textures.h"
#include "game/creatures/pucco_main.h"
#include "game/gui/gui_resources.h"
#include "tests/support/game_fixture.h"

namespace {

struct ScreenShape {
  int width, height;
};

// From a tablet's 3 : 4 through the reference 9 : 16 to the tallest phones' 9 : 21.
const ScreenShape SHAPES[] = {{1536, 2048}, {1080, 1920}, {1080, 2338}, {1080, 2400}, {1080, 2520}};

// The reference screen's view, 8 units high: 4.5 units each side of the camera.
constexpr float DESIGN_HALF_WIDTH = 4.5f;

// Where a picture's visible pixels lie (alpha above a trace), from its centre, in picture pixels, y up:
// the creatures' pictures are drawn on canvases larger than they are.
struct Opaque {
  float left, bottom, right, top;
};
const Opaque& OpaqueOf(const engine::Texture& t) {
  static std::map<std::string, Opaque> known;
  auto it = known.find(t.file);
  if (it != known.end()) return it->second;
  Opaque o{0, 0, 0, 0};
  SDL_Surface* loaded = IMG_Load(t.file.c_str());
  SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (s) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if (static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] > 8) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    const float cx = s->w / 2.0f, cy = s->h / 2.0f;
    if (x1 >= 0) o = {x0 - cx, cy - (y1 + 1), x1 + 1 - cx, cy - y0};
  }
  if (!s) ADD_FAILURE() << "cannot read " << t.file;
  SDL_FreeSurface(s);
  SDL_FreeSurface(loaded);
  return known.emplace(t.file, o).first->second;
}

// A picture's visible pixels on the screen, mirrored and turned as drawn, in bottom-left pixels.
struct Box {
  float left, bottom, right, top;
};
Box DrawnBox(const engine::Camera& cam, const engine::SpriteRenderer& r) {
  engine::Vector3 centre;
  engine::Vector2 size;
  r.WorldBounds(centre, size);
  const engine::Texture& t = *r.sprite->texture;
  const Opaque& o = OpaqueOf(t);
  const engine::Vector3 s = r.transform().lossy_scale();
  const bool fx = ((s.x < 0) && !r.keep_readable) != r.flip_x, fy = ((s.y < 0) && !r.keep_readable) != r.flip_y;
  const float u = cam.units_per_pixel();
  // Picture pixels to screen pixels.
  const float kx = size.x / static_cast<float>(t.width) / u, ky = size.y / static_cast<float>(t.height) / u;
  const float a = r.transform().world_rotation_z() * 3.14159265f / 180, c = std::cos(a), sn = std::sin(a);
  const engine::Vector3 p = cam.WorldToScreen(centre);
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (float ox : {o.left, o.right})
    for (float oy : {o.bottom, o.top}) {
      const float x = (fx ? -ox : ox) * kx, y = (fy ? -oy : oy) * ky;
      const float sx = p.x + x * c - y * sn, sy = p.y + x * sn + y * c;
      b = {std::min(b.left, sx), std::min(b.bottom, sy), std::max(b.right, sx), std::max(b.top, sy)};
    }
  return b;
}
bool Drawn(const engine::SpriteRenderer& r) {
  // The empty lettering is a blank picture: nothing of it shows.
  return r.IsActiveAndEnabled() && r.sprite && r.sprite->texture && r.sprite != game::Textures::pucco_se_none &&
         r.transform().lossy_scale().x != 0;
}

// The worst that one kind of picture went past the screen's edges, in pixels, and when.
struct Worst {
  float pixels = 0;
  std::string when;
  template <class Say>
  void Take(float px, const Say& say) {
    if (px <= pixels) return;
    pixels = px;
    when = say();
  }
};

// Draws nothing but keeps where the field's background went in the frame, in top-left pixels: the
// one picture checked as the frame draws it.
struct BackdropRecorder final : engine::Renderer {
  bool drawn = false;
  Box at{};
  void BeginFrame(int, int, engine::Color) override { drawn = false; }
  void DrawSprite(const engine::Texture& t, float cx, float cy, float w, float h, float, bool, bool,
                  engine::Color) override {
    if (t.path != "img/field_back") return;
    drawn = true;
    at = {cx - w / 2, cy + h / 2, cx + w / 2, cy - h / 2};
  }
  void DrawGui(const engine::Texture&, engine::Rect, engine::Color) override {}
  bool Capture(const std::string&, std::string&) override { return false; }
  void Present() override {}
  bool draws_pixels() const override { return true; }
};

class FieldOnEveryScreen : public test::GameFixture, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  FieldOnEveryScreen() {
    options.screen_width = GetParam().width;
    options.screen_height = GetParam().height;
  }

  // Each frame: how far the watched pictures reach past the screen, and how much of the view the background leaves bare.
  void Look(engine::Scene& scene, int launch, int64_t frame) {
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    // The backdrop as drawn; `at` is in top-left pixels (its bottom is the larger y).
    const Box& at = backdrop_.at;
    bare_.Take(backdrop_.drawn ? std::max({at.left, at.top, w - at.right, h - at.bottom}) : h,
               [&] { return At(frame, backdrop_.drawn ? "back" : "no background"); });
    if (launch != watched_launch_) Watch(scene, launch);
    const engine::Camera& cam = *scene.main_camera();
    for (auto [r, worst] : watched_) {
      if (!Drawn(*r)) continue;
      const Box b = DrawnBox(cam, *r);
      worst->Take(std::max({-b.left, -b.bottom, b.right - w, b.top - h}), [&] {
        std::ostringstream what;
        what << r->game_object().name << " " << r->sprite->name << " drawn over [" << b.left << ", " << b.right
             << "] x [" << b.bottom << ", " << b.top << "]";
        return At(frame, what.str());
      });
    }
  }
  // The food puccos, the player's pucco with its mark, and its lettering, of a newly launched game.
  void Watch(engine::Scene& scene, int launch) {
    watched_launch_ = launch;
    watched_.clear();
    const game::PuccoMain* player = nullptr;
    for (const auto& obj : scene.objects())
      if (!player) player = obj->GetComponent<game::PuccoMain>();
    ASSERT_NE(player, nullptr);
    watched_ = {{player->sr, &player_}, {player->mark, &player_}, {player->pucco_se, &lettering_}};
    for (const auto& obj : scene.objects())
      if (obj->name == "pucco") watched_.push_back({obj->GetComponent<engine::SpriteRenderer>(), &food_});
  }
  static std::string At(int64_t frame, const std::string& what) {
    std::ostringstream s;
    s << what << " in frame " << frame << " at level " << game::Data::level << " of line " << game::Data::pucco_type;
    return s.str();
  }

  int watched_launch_ = 0;
  std::vector<std::pair<const engine::SpriteRenderer*, Worst*>> watched_;
  BackdropRecorder backdrop_;
  app::Backends drawn_{backdrop_, mixer, clock, activity, share, nullptr};
  Worst food_, player_, lettering_, bare_;
};

TEST_P(FieldOnEveryScreen, AWholeGameKeepsTheHerdThePlayerAndItsWordsOnTheScreenOverACoveredField) {
  app::Autoplay autoplay(options, drawn_, &clock, nullptr);
  std::string error;
  ASSERT_TRUE(autoplay.Start(error)) << error;

  // The view at the start: the reference screen's width on every phone at least as tall, a wider
  // screen wider still, and the camera's own size the scene's.
  const engine::Camera& cam = *autoplay.game().host().scene().main_camera();
  EXPECT_EQ(cam.orthographic_size, 8);
  const float half_width = cam.ScreenToWorld({static_cast<float>(engine::Screen::width), 0, 0}).x -
                           cam.transform().position().x;
  if (GetParam().width * 16 <= GetParam().height * 9) EXPECT_NEAR(half_width, DESIGN_HALF_WIDTH, 1e-3f);
  else EXPECT_GT(half_width, DESIGN_HALF_WIDTH);

  // The first run's tip stands clear of the player's pucco and its mark, the pucco it talks about.
  ASSERT_TRUE(autoplay.Frame(app::ScriptRunner::STEP, error)) << error;
  ASSERT_TRUE(game::GuiResources::game_desc && game::GuiResources::game_desc->show) << "the first run shows its tip";
  const engine::Rect tip = game::GuiResources::game_desc->rect;
  const float tip_bottom = static_cast<float>(engine::Screen::height) - (tip.top + tip.height);
  const game::PuccoMain* player = nullptr;
  for (const auto& obj : autoplay.game().host().scene().objects())
    if (!player) player = obj->GetComponent<game::PuccoMain>();
  ASSERT_NE(player, nullptr);
  for (const engine::SpriteRenderer* r : {player->sr, player->mark}) {
    ASSERT_TRUE(r && Drawn(*r));
    const Box b = DrawnBox(cam, *r);
    const bool apart = b.right <= tip.left || b.left >= tip.left + tip.width || b.top <= tip_bottom ||
                       b.bottom >= tip_bottom + tip.height;
    EXPECT_TRUE(apart) << r->game_object().name << " drawn over [" << b.left << ", " << b.right << "] x [" << b.bottom
                       << ", " << b.top << "] under the tip";
  }

  const auto until = app::StateCondition::Parse("Data.ending_enabled.3==1", error);
  ASSERT_TRUE(until) << error;
  for (int64_t frame = 0; !autoplay.Holds(*until); ++frame) {
    ASSERT_LT(frame, 2000000) << "the game never reached its fourth ending";
    ASSERT_TRUE(autoplay.Frame(app::ScriptRunner::STEP, error)) << error;
    Look(autoplay.game().host().scene(), autoplay.launches(), frame);
  }
  // Line 1 at level 7 shows the widest view the game has: the camera grew by two units on the way.
  EXPECT_EQ(autoplay.game().host().scene().main_camera()->orthographic_size, 10);

  EXPECT_EQ(food_.pixels, 0) << "a food pucco, worst " << food_.when;
  EXPECT_EQ(player_.pixels, 0) << "the player's pucco, worst " << player_.when;
  EXPECT_EQ(lettering_.pixels, 0) << "its lettering, worst " << lettering_.when;
  EXPECT_LT(bare_.pixels, 0.01f) << "sky-blue bands beside the background, worst " << bare_.when;
}

INSTANTIATE_TEST_SUITE_P(Shapes, FieldOnEveryScreen, ::testing::ValuesIn(SHAPES),
                         [](const ::testing::TestParamInfo<ScreenShape>& p) {
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
