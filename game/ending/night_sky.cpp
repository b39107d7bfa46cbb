#include "game/ending/night_sky.h"

#include <algorithm>
#include <array>

#include "engine/render/gui.h"
#include "game/assets/textures.h"
#include "game/gui/gui_resources.h"

namespace game {

namespace {

// A light's centre as fractions of the screen's width and height, and its side as a fraction of the width.
struct Light {
  float x, y, side;
};

// High in the upper right, where no picture of the ending covers it.
constexpr Light MOON = {0.78f, 0.11f, 0.34f};

// clang-format off
constexpr std::array<Light, 34> STARS = {{
    {0.83f, 0.02f, 0.016f}, {0.22f, 0.04f, 0.016f}, {0.12f, 0.08f, 0.026f}, {0.32f, 0.11f, 0.026f},
    {0.43f, 0.12f, 0.016f}, {0.58f, 0.20f, 0.026f}, {0.86f, 0.22f, 0.016f}, {0.43f, 0.22f, 0.016f},
    {0.21f, 0.25f, 0.016f}, {0.69f, 0.26f, 0.026f}, {0.59f, 0.30f, 0.016f}, {0.34f, 0.30f, 0.016f},
    {0.20f, 0.37f, 0.026f}, {0.83f, 0.39f, 0.042f}, {0.47f, 0.44f, 0.026f}, {0.65f, 0.45f, 0.016f},
    {0.89f, 0.47f, 0.042f}, {0.04f, 0.52f, 0.016f}, {0.20f, 0.55f, 0.016f}, {0.46f, 0.55f, 0.042f},
    {0.52f, 0.63f, 0.016f}, {0.83f, 0.63f, 0.016f}, {0.65f, 0.68f, 0.026f}, {0.82f, 0.69f, 0.016f},
    {0.21f, 0.72f, 0.016f}, {0.10f, 0.75f, 0.016f}, {0.62f, 0.77f, 0.016f}, {0.94f, 0.78f, 0.016f},
    {0.57f, 0.84f, 0.016f}, {0.92f, 0.86f, 0.026f}, {0.17f, 0.88f, 0.026f}, {0.73f, 0.91f, 0.016f},
    {0.34f, 0.94f, 0.026f}, {0.95f, 0.94f, 0.026f},
}};
// clang-format on

// Sizes follow the width of a 9:16 screen at most, so a wide tablet shows the lights as a phone does.
constexpr float PHONE_SHAPE = 9.0f / 16;

void DrawLight(const Light& l, const TextureSlot& picture) {
  if (!picture) return;
  const float w = GuiResources::scr_w, h = GuiResources::scr_h, side = l.side * std::min(w, h * PHONE_SHAPE);
  engine::Gui::DrawTexture({l.x * w - side / 2, l.y * h - side / 2, side, side}, picture.get());
}

}  // namespace

void DrawNightSky(engine::Color tint) {
  const engine::Color kept = engine::Gui::color;
  engine::Gui::color = tint;
  for (const Light& star : STARS) DrawLight(star, Textures::ending_star);
  DrawLight(MOON, Textures::ending_moon);
  engine::Gui::color = kept;
}

}  // namespace game
