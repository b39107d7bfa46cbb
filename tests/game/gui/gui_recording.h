#pragma once
// Widgets drawn into a renderer that keeps every GUI draw of the test, with
// named stand-in pictures for the digits, the slash and the gauge parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gui.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "game/assets/textures.h"

namespace test {

struct GuiDraw {
  std::string path;
  engine::Rect rect;
  engine::Color color;
};

struct RecordingGuiRenderer : engine::Renderer {
  std::vector<GuiDraw> draws;
  void BeginFrame(int, int, engine::Color) override {}
  void DrawSprite(const engine::Texture&, float, float, float, float, float, bool, bool, engine::Color) override {}
  void DrawGui(const engine::Texture& t, engine::Rect r, engine::Color c) override { draws.push_back({t.path, r, c}); }
  bool Capture(const std::string&, std::string&) override { return false; }
  void Present() override {}
  bool draws_pixels() const override { return true; }
};

inline game::TextureSlot Picture(const std::string& path) {
  auto t = std::make_shared<engine::Texture>();
  t->path = path;
  return t;
}

class GuiRecording : public ::testing::Test {
 protected:
  void SetUp() override {
    game::Textures::Reset();
    for (int d = 0; d < 10; ++d) {
      game::Textures::num[d] = Picture(std::to_string(d));
      game::Textures::num_w[d] = Picture(std::string("w").append(std::to_string(d)));
    }
    game::Textures::slash = Picture("/");
    engine::Gui::Reset();
    engine::RenderSettings::renderer = &gui;
  }
  void TearDown() override {
    engine::RenderSettings::renderer = nullptr;
    engine::Gui::Reset();
    game::Textures::Reset();
  }
  // What one call drew, by picture, in order.
  template <class F>
  std::vector<GuiDraw> Drawn(F&& draw) {
    gui.draws.clear();
    draw();
    return gui.draws;
  }
  RecordingGuiRenderer gui;
};

}  // namespace test
