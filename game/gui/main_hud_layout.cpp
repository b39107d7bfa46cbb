// The main screen's layouts: the top HUD, the bottom icon row, the centred
// dialogs and prompts, the rival's gauges and the question. Sizes are design
// pixels of the 640-wide screen, scaled by the screen width.
#include <array>

#include "game/assets/textures.h"
#include "game/gui/gui_resources.h"
#include "game/gui/layout_steps.h"
#include "game/state/data.h"
#include "game/state/story.h"

namespace game {

namespace {

using G = GuiResources;
using layout::Of;
using layout::Place;
using layout::R;

constexpr float TALL_TOP_PADS = 4;  // the top row clears a tall screen's notch
constexpr int ENDING_PER_DIGITS = 3;
constexpr int ENDING_PER_MAX = 100;

// Digit count of the energy number and where it starts on the bar, by the next level's experience.
struct EnergyDigits {
  int below;  // applies while the experience is under this
  int digits;
  float left_share;
};
constexpr std::array<EnergyDigits, 3> ENERGY_DIGITS = {{{10, 1, 0.7f}, {100, 2, 0.5f}, {1000, 3, 0.45f}}};
constexpr EnergyDigits ENERGY_DIGITS_LARGE = {0, 4, 0.3f};

const EnergyDigits& EnergyDigitsFor(int next_exp) {
  for (const EnergyDigits& d : ENERGY_DIGITS)
    if (next_exp < d.below) return d;
  return ENERGY_DIGITS_LARGE;
}

// The whole part of cur / max, as the gauges start: empty below the maximum, full at it.
float Per(int cur, int max) { return max > 0 ? static_cast<float>(cur / max) : 0; }

float Bottom(float h) { return G::scr_h - h - G::ad; }
float CentredLeft(float w) { return G::scr_wc - 0.5f * w; }
float CentredTop(float h) { return G::scr_hc - 0.5f * h; }

void PlaceTopRow() {
  const float top = G::IsIPhoneX() ? TALL_TOP_PADS * G::pad : G::pad;
  R(37, 18);
  Place(G::energy_str, 2 * G::pad, top);
  Size s = R(212, 30);
  Place(G::ending_per, G::scr_w - s.w - G::pad, top);
  s = R(15.3f, 20.8f);
  const engine::Rect per = G::ending_per->rect;
  G::ending_per_num.emplace(ENDING_PER_DIGITS, per.left + 0.65f * per.width, per.top + 0.15f * per.height, s.w, s.h,
                            ENDING_PER_MAX);
  G::ending_per_num->WhiteEnable();
  G::ending_per_num->SetNumber(EndingPercent(), true);
}

// Flush right: status, then retry on its left.
void PlaceRightIcons() {
  Size s = R(90, 90);
  Place(G::icon_status, G::scr_w - s.w, Bottom(s.h));
  Place(G::icon_retry, G::icon_status->rect.left - s.w, Bottom(s.h));
  G::icon_retry->Start(GuiUtils::GUI_BRINK);
}

// From the left: share and volume, the reward icon above share.
void PlaceLeftIcons() {
  Size s = R(82, 68);
  Place(G::tweet, 0.5f * G::pad, Bottom(s.h));
  const engine::Rect tweet = G::tweet->rect;
  s = R(100, 100);
  Place(G::reward_icon, 0, tweet.top - s.h - G::pad);
  s = R(82, 68);
  Place(G::icon_volume, tweet.left + s.w, Bottom(s.h));
}

void PlaceGameDesc() {
  Size s = R(330, 119);
  G::game_desc.emplace(CentredLeft(s.w), G::scr_hc, s.w, s.h);
}

// Cross-promotion and review icons follow volume, half a pad apart.
void PlaceMiddleIcons() {
  const engine::Rect volume = G::icon_volume->rect;
  Size s = R(71.25f, 83.25f);
  Place(G::icon_tobrel, volume.left + volume.width + 0.5f * G::pad, Bottom(s.h));
  const engine::Rect tobrel = G::icon_tobrel->rect;
  s = R(58.5f, 76.5f);
  Place(G::icon_review, tobrel.left + tobrel.width + 0.5f * G::pad, Bottom(s.h));
}

// Yes, a small gap, then no and refuse side by side with no centred.
void PlaceReviewPrompt() {
  Size s = R(391, 246);
  Place(G::review_desc, CentredLeft(s.w), CentredTop(s.h));
  const engine::Rect panel = G::review_desc->rect;
  G::size.w = 0.266f * panel.width;
  G::size.h = 0.44f * panel.height;
  const float c = panel.left + 0.5f * panel.width;
  const float top = panel.top + 0.45f * panel.height;
  Place(G::review_yes, c - 1.6f * G::size.w, top);
  Place(G::review_no, c - 0.5f * G::size.w, top);
  Place(G::review_refuse, c + 0.5f * G::size.w, top);
}

void PlaceTobrelPanel() {
  Size s = R(560, 299.6f);
  Place(G::tobrel_desc, CentredLeft(s.w), CentredTop(s.h));
  const engine::Rect panel = G::tobrel_desc->rect;
  G::size.w = G::size.h = 0.15f * panel.width;
  Place(G::tobrel_info_back, panel.left, panel.top + panel.height - G::size.h);
}

// The buttons take their size from the review panel, not the reward panel.
void PlaceRewardPrompt() {
  Size s = R(568, 480);
  Place(G::reward_prompt, CentredLeft(s.w), CentredTop(s.h));
  const engine::Rect panel = G::reward_prompt->rect;
  const engine::Rect review = G::review_desc->rect;
  G::size.w = 0.55f * review.width;
  G::size.h = 0.3f * review.height;
  const float top = panel.top + 0.7f * panel.height;
  Place(G::reward_no, panel.left + 0.1f * panel.width, top);
  Place(G::reward_yes, panel.left + 0.5f * panel.width, top);
}

// A bar of `n` with the shared background, fill and cap pictures and its own frame and full pictures.
void PlaceGauge(G::Slot<GuiUtilsGauge>& slot, float left, float top, Size n, int cur, int max,
                const TextureSlot& front, const TextureSlot& full) {
  slot.emplace(left, top, n.w, n.h, Per(cur, max), static_cast<float>(max));
  slot->SetTextures(front, Textures::any_gauge_back, Textures::any_gauge_l, Textures::any_gauge, full);
}

}  // namespace

void GuiResources::StartMain() {
  PlaceTopRow();
  PlaceRightIcons();
  PlaceLeftIcons();
  PlaceGameDesc();
  PlaceMiddleIcons();
  PlaceReviewPrompt();
  PlaceTobrelPanel();
  PlaceRewardPrompt();
}

void GuiResources::SetEnergyGauge(int cur, int gauge_max) {
  const engine::Rect label = Of(energy_str);
  PlaceGauge(energy_gauge, pad, label.top + label.height, R(178, 26), cur, gauge_max, Textures::any_gauge_front,
             Textures::any_gauge_max);
  const engine::Rect bar = energy_gauge->rect;
  const Size s = R(11.9f, 18.2f);
  const int next = Data::GetNextExp();
  const EnergyDigits& d = EnergyDigitsFor(next);
  energy_num.emplace(d.digits, bar.left + d.left_share * bar.width, label.top, s.w, s.h, next, s.w);
}

void GuiResources::StartPowerGauge(int cur, int gauge_max) {
  const engine::Rect energy = Of(energy_gauge);
  R(65, 18);
  Place(power_str, 2 * pad, energy.top + energy.height + 0.5f * pad);
  const engine::Rect label = power_str->rect;
  PlaceGauge(power_gauge, pad, label.top + label.height, R(106.8f, 26), cur, gauge_max, Textures::power_gauge_front,
             Textures::power_gauge_max);
}

void GuiResources::StartEnemyGauge(int cur, int gauge_max) {
  R(65, 18);
  n_size = Size::GetRectByWidth(178, 26);
  const engine::Rect per = Of(ending_per);
  const float left = scr_w - n_size.w - pad;
  Place(enemy_str, left, per.top + 1.1f * per.height);
  const engine::Rect label = enemy_str->rect;
  PlaceGauge(enemy_gauge, left, label.top + label.height, n_size, cur, gauge_max, Textures::enemy_gauge_front,
             Textures::enemy_gauge_max);
}

void GuiResources::StartQuery() {
  Size s = R(400.8f, 262.8f);
  Place(query, CentredLeft(s.w), CentredTop(s.h));
  const engine::Rect panel = query->rect;
  s = R(124.8f, 70.8f);
  const float top = panel.top + 0.6f * panel.height;
  Place(query_yes, scr_wc - 1.2f * s.w, top);
  Place(query_no, scr_wc + 2 * pad, top);
}

}  // namespace game
