#include "game/gui/effect_pictures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gui.h"
#include "game/assets/textures.h"
#include "game/gui/gui_resources.h"

namespace game {

namespace {

using engine::Vector2;
constexpr float PI = 3.14159265f;

// Sizes follow the screen's width, as the HUD's do, but a wide tablet's no more than a 9:16 phone's.
float Width() { return std::min(GuiResources::scr_w, GuiResources::scr_h * 9 / 16); }

float SmoothStep(float u) { return u * u * (3 - 2 * u); }
float EaseOut(float u) { return 1 - (1 - u) * (1 - u) * (1 - u); }

// One picture centred on `c`, `w` x `h` pixels, at opacity `alpha`.
void DrawCentred(const TextureSlot& t, Vector2 c, float w, float h, float alpha) {
  if (!t || alpha <= 0 || w <= 0 || h <= 0) return;
  const engine::Color kept = engine::Gui::color;
  engine::Gui::color = {1, 1, 1, alpha};
  engine::Gui::DrawTexture({c.x - w / 2, c.y - h / 2, w, h}, t.get());
  engine::Gui::color = kept;
}

// A ring from a twentieth of the screen's width to twice that, fading as it widens.
constexpr float RING_FROM = 0.06f;
constexpr float RING_TO = 0.12f;

// The points pop up over the meal, then glide into the gauge and fade as they arrive.
constexpr float POP_SECONDS = 0.25f;
constexpr float POP_LIFT = 0.05f;    // of the screen's width
constexpr float DIGIT_HIGH = 0.07f;  // of the screen's width
constexpr float DIGIT_WIDE = 0.8f;   // of its height: the digits' own shape
constexpr float DIGIT_STEP = 0.72f;  // of its height: digits set close, as one number
constexpr int MAX_DIGITS = 4;

// Twelve sparkles round the clock, each a little off its hour, near or far, big or small.
struct Sparkle {
  float degrees, reach, size;
};
constexpr std::array<Sparkle, 12> SPARKLES = {{{0, 1.00f, 1.0f},    {34, 0.72f, 0.6f},  {62, 0.95f, 0.85f},
                                               {88, 0.68f, 0.55f},  {122, 1.05f, 1.0f}, {148, 0.78f, 0.65f},
                                               {181, 0.98f, 0.9f},  {208, 0.70f, 0.6f}, {242, 1.02f, 1.0f},
                                               {270, 0.74f, 0.55f}, {301, 0.96f, 0.85f}, {328, 0.70f, 0.6f}}};
constexpr float SPARKLE_SIZE = 0.065f;  // of the screen's width, for a size of 1
constexpr float SPARKLE_START = 0.35f;  // of the reach: they come out of the creature's body

}  // namespace

void TapRing::Start(Vector2 at) {
  rings_[next_] = {at, 0};
  next_ = (next_ + 1) % rings_.size();
}

void TapRing::Draw(float dt) {
  for (Ring& r : rings_) {
    if (r.age >= SECONDS) continue;
    const float u = r.age / SECONDS;
    const float d = Width() * (RING_FROM + (RING_TO - RING_FROM) * EaseOut(u));
    DrawCentred(Textures::effect_ring, r.at, d, d, 0.9f * (1 - u * u));
    r.age += dt;
  }
}

bool TapRing::Showing() const {
  return std::ranges::any_of(rings_, [](const Ring& r) { return r.age < SECONDS; });
}

void FlyingPoints::Start(Vector2 from, Vector2 to, int points) {
  if (points <= 0) return;
  flights_[next_] = {from, to, points, 0};
  next_ = (next_ + 1) % flights_.size();
}

void FlyingPoints::Draw(float dt) {
  for (Flight& f : flights_) {
    if (f.age >= SECONDS) continue;
    DrawOne(f);
    f.age += dt;
  }
}

bool FlyingPoints::Showing() const {
  return std::ranges::any_of(flights_, [](const Flight& f) { return f.age < SECONDS; });
}

void FlyingPoints::DrawOne(const Flight& f) const {
  const Vector2 lifted = f.from - Vector2{0, Width() * POP_LIFT};
  Vector2 at;
  float scale = 1, alpha = 1;
  if (f.age < POP_SECONDS) {
    const float u = f.age / POP_SECONDS;
    at = f.from + (lifted - f.from) * EaseOut(u);
    scale = 0.6f + 0.4f * EaseOut(u) + 0.3f * std::sin(PI * u);
  } else {
    const float u = std::min(1.0f, (f.age - POP_SECONDS) / (SECONDS - POP_SECONDS));
    const float e = SmoothStep(u);
    at = lifted + (f.to - lifted) * e;
    scale = 1 - 0.35f * e;
    alpha = u < 0.75f ? 1 : (1 - u) / 0.25f;
  }
  std::array<int, MAX_DIGITS> digits{};
  int count = 0;
  for (int n = std::min(f.points, 9999); n > 0 && count < MAX_DIGITS; n /= 10) digits[count++] = n % 10;
  const float h = Width() * DIGIT_HIGH * scale, w = h * DIGIT_WIDE, step = h * DIGIT_STEP;
  // The plus and the digits as one word centred on `at`.
  float x = at.x - step * static_cast<float>(count) / 2;
  DrawCentred(Textures::num_plus, {x, at.y}, w, h, alpha);
  for (int i = count - 1; i >= 0; --i) {
    x += step;
    DrawCentred(Textures::num_w[static_cast<std::size_t>(digits[static_cast<std::size_t>(i)])], {x, at.y}, w, h, alpha);
  }
}

void SparkleBurst::Start(Vector2 centre, float radius) {
  centre_ = centre;
  radius_ = radius;
  age_ = 0;
}

void SparkleBurst::Draw(float dt) {
  if (age_ >= SECONDS) return;
  const float u = age_ / SECONDS;
  const float reach = SPARKLE_START + (1 - SPARKLE_START) * EaseOut(u);
  const float grow = std::min(1.0f, u / 0.15f) * (1 - 0.5f * u);
  const float alpha = u < 0.6f ? 1 : (1 - u) / 0.4f;
  for (std::size_t i = 0; i < SPARKLES.size(); ++i) {
    const Sparkle& s = SPARKLES[i];
    const float a = s.degrees * PI / 180;
    const Vector2 at = centre_ + Vector2{std::cos(a), -std::sin(a)} * (radius_ * s.reach * reach);
    const float twinkle = 0.85f + 0.15f * std::cos(u * 18 + static_cast<float>(i));
    const float d = Width() * SPARKLE_SIZE * s.size * grow * twinkle;
    DrawCentred(Textures::effect_sparkle, at, d, d, alpha);
  }
  age_ += dt;
}

}  // namespace game
