#include "engine/render/scene_drawer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/test_host.h"

using namespace engine;

namespace {

// One recorded sprite call in screen pixels. The texture's path tells which sprite it was.
struct Draw {
  std::string path;
  float cx, cy, w, h;
  bool flip_x;
  Color color;
};

// Keeps every sprite draw of a frame, in call order.
struct RecordingRenderer : Renderer {
  std::vector<Draw> draws;
  void BeginFrame(int, int, Color) override { draws.clear(); }
  void DrawSprite(const Texture& t, float cx, float cy, float w, float h, float, bool fx, bool,
                  Color c) override {
    draws.push_back({t.path, cx, cy, w, h, fx, c});
  }
  void DrawGui(const Texture&, Rect, Color) override {}
  bool Capture(const std::string&, std::string&) override { return false; }
  void Present() override {}
  bool draws_pixels() const override { return true; }
};

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::width = 900;
    Screen::height = 1600;
    h.scene().Create("cam").AddComponent<Camera>().orthographic_size = 8;  // 100 px per unit
  }
  // The name doubles as the texture path, which lets Order report sprites by name. At scale 1 the
  // 200 x 100 texture covers as many pixels on this screen.
  SpriteRenderer& Add(const char* name, Vector3 pos, GameObject* parent = nullptr) {
    auto& o = h.scene().Create(name, parent);
    o.transform().local_position = pos;
    auto& r = o.AddComponent<SpriteRenderer>();
    auto tex = std::make_shared<Texture>();
    tex->path = name;
    tex->width = 200;
    tex->height = 100;
    r.sprite = std::make_shared<Sprite>();
    r.sprite->texture = tex;
    return r;
  }
  std::vector<std::string> Order() {
    drawer.Draw(h.scene(), rec);
    std::vector<std::string> out;
    for (auto& d : rec.draws) out.push_back(d.path);
    return out;
  }
  test::TestHost h;
  RecordingRenderer rec;
  SceneDrawer drawer;
};

}  // namespace

TEST_F(Drawing, FarToNearThenCreationOrderAndOnlyWhatIsVisible) {
  // Added in a different order from the one expected, so creation order alone cannot pass. Larger
  // z is farther from the camera, and the two at z 5 keep the order in which they were made.
  Add("near", {0, 0, 1});
  Add("far", {0, 0, 9});
  Add("tie_a", {0, 0, 5});
  Add("tie_b", {0, 0, 5});
  Add("hidden", {0, 0, 3}).enabled = false;
  // A renderer without a sprite is skipped. Like the disabled one, it would otherwise appear
  // between tie_b and near.
  Add("empty", {0, 0, 3}).sprite = nullptr;
  EXPECT_EQ(Order(), (std::vector<std::string>{"far", "tie_a", "tie_b", "near"}));
}

TEST_F(Drawing, PlacesSizesAndTintsThroughTheCamera) {
  auto& r = Add("one", {1, -2, 0});
  r.color = {1, 0.5f, 1, 1};
  // The light multiplies the sprite's own colour channel by channel: red 1 * 0.5 and green 0.5 * 1
  // both give 0.5.
  RenderSettings::ambient_light = {0.5f, 1, 1, 1};
  r.transform().local_scale = {2, 1, 1};
  drawer.Draw(h.scene(), rec);
  ASSERT_EQ(rec.draws.size(), 1u);
  const Draw& d = rec.draws[0];
  EXPECT_FLOAT_EQ(d.cx, 450 + 100);
  EXPECT_FLOAT_EQ(d.cy, 800 + 200);  // screen y grows downwards
  EXPECT_FLOAT_EQ(d.w, 400);
  EXPECT_FLOAT_EQ(d.h, 100);
  EXPECT_EQ(d.color, (Color{0.5f, 0.5f, 1, 1}));
}

TEST_F(Drawing, MirroredParentsMirrorChildrenUnlessTheyMustStayReadable) {
  auto& body = Add("body", {0, 0, 0});
  body.transform().local_scale = {-1, 1, 1};
  // The flag cancels the mirroring of the picture but not of the place: local x 1 under scale -1
  // becomes world x -1, which is pixel 350.
  Add("word", {1, 0, 0}, &body.game_object()).keep_readable = true;
  Add("tail", {1, 0, 0}, &body.game_object());
  drawer.Draw(h.scene(), rec);
  ASSERT_EQ(rec.draws.size(), 3u);
  // All three share z 0, so these indexes follow creation order: body, word, tail.
  EXPECT_TRUE(rec.draws[0].flip_x);   // body
  EXPECT_FALSE(rec.draws[1].flip_x);  // the word reads the right way round...
  EXPECT_FLOAT_EQ(rec.draws[1].cx, 450 - 100);  // ...on the side the body now faces
  EXPECT_TRUE(rec.draws[2].flip_x);
}

// A spotlight on one sprite: its neighbour on the same layer takes the scene's light.
TEST_F(Drawing, ASpriteThatKeepsItsOwnLightIgnoresTheAmbientLightAndNoOtherDoes) {
  auto& lit = Add("lit", {0, 0, 1});
  Add("beside", {1, 0, 2});
  lit.own_light = true;
  RenderSettings::ambient_light = {0.2f, 0.2f, 0.2f, 1};
  RenderSettings::own_light = {1, 0.9f, 0.8f, 1};
  drawer.Draw(h.scene(), rec);
  ASSERT_EQ(rec.draws.size(), 2u);
  EXPECT_EQ(rec.draws[0].path, "beside");
  EXPECT_EQ(rec.draws[0].color, (Color{0.2f, 0.2f, 0.2f, 1}));
  EXPECT_EQ(rec.draws[1].color, (Color{1, 0.9f, 0.8f, 1}));
  RenderSettings::Reset();
}

// The view is 900 x 1600 pixels about the camera at (0, 0), 100 pixels a unit, unless a case changes it.
TEST_F(Drawing, ABackdropGrowsAboutTheViewsCentreJustEnoughToCoverTheViewAndNoMore) {
  struct Case {
    const char* what;
    int screen_w, screen_h;
    float zoom;         // the camera's orthographic size
    Vector3 at;         // the backdrop's place; its picture is 200 x 100 pixels, scaled below
    Vector3 scale;
    float cx, cy, w, h;  // drawn
  };
  const Case cases[] = {
      {"already covers: as it is", 900, 1600, 8, {0, 1, 0}, {5, 20, 1}, 450, 700, 1000, 2000},
      // 12 x 16 units shown, 10 wide: 1.2 times on all sides, about the view's centre.
      {"a wider screen", 1200, 1600, 8, {0, 1, 0}, {5, 20, 1}, 600, 680, 1200, 2400},
      // 11.25 x 20 units shown, 80 pixels a unit: 1.125 times to reach the sides.
      {"a camera zoomed out", 900, 1600, 10, {0, 1, 0}, {5, 20, 1}, 450, 710, 900, 1800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::width = c.screen_w;
    Screen::height = c.screen_h;
    h.scene().main_camera()->orthographic_size = c.zoom;
    auto& back = Add("back", c.at);
    back.cover_view = true;
    back.transform().local_scale = c.scale;
    drawer.Draw(h.scene(), rec);
    ASSERT_EQ(rec.draws.size(), 1u);
    const Draw& d = rec.draws[0];
    EXPECT_NEAR(d.cx, c.cx, 0.01f);
    EXPECT_NEAR(d.cy, c.cy, 0.01f);
    EXPECT_NEAR(d.w, c.w, 0.01f);
    EXPECT_NEAR(d.h, c.h, 0.01f);
    back.game_object().SetActive(false);
  }
}

// The narrowest view keeps its width on a taller screen and shows more height; a wider screen
// keeps the height, and so does a camera without a narrowest view.
TEST_F(Drawing, ACameraWithANarrowestViewKeepsItsWidthOnTallerScreens) {
  struct Case {
    int screen_w, screen_h;
    float min_aspect;
    float half_w, half_h;  // world units shown each side of the camera
  };
  const Case cases[] = {
      {900, 1600, 0.5625f, 4.5f, 8}, {900, 2000, 0.5625f, 4.5f, 10}, {1200, 1600, 0.5625f, 6, 8},
      {900, 2000, 0, 3.6f, 8},
  };
  Camera& cam = *h.scene().main_camera();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen_w << "x" << c.screen_h << " " << c.min_aspect);
    Screen::width = c.screen_w;
    Screen::height = c.screen_h;
    cam.min_aspect = c.min_aspect;
    const Vector3 corner = cam.ScreenToWorld({static_cast<float>(c.screen_w), static_cast<float>(c.screen_h), 0});
    EXPECT_FLOAT_EQ(corner.x, c.half_w);
    EXPECT_FLOAT_EQ(corner.y, c.half_h);
    EXPECT_FLOAT_EQ(cam.WorldToScreen({c.half_w, 0, 0}).x, static_cast<float>(c.screen_w));
    EXPECT_EQ(cam.orthographic_size, 8) << "the camera's own size is the scene's";
  }
}
