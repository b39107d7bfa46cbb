/*
 * Checks what the scene drawer hands to a renderer: which sprites, in what order, where, how
 * large, mirrored or not, and in what colour. The fixture builds sprites with textures made in
 * memory, and the drawer walks the scene through the camera. A recording renderer keeps the
 * resulting calls, so no pixels are needed.
 */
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
  // Emptying the list here means it holds the latest frame alone, however often a test draws.
  void BeginFrame(int, int, Color) override { draws.clear(); }
  void DrawSprite(const Texture& t, float cx, float cy, float w, float h, float, bool fx, bool,
                  Color c) override {
    draws.push_back({t.path, cx, cy, w, h, fx, c});
  }
  void DrawGui(const Texture&, Rect, Color) override {}
  bool Capture(const std::string&) override { return false; }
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
