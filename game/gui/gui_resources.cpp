#include "game/gui/gui_resources.h"

#include "engine/device/device.h"
#include "engine/device/screen.h"

namespace game {

namespace {

constexpr float AD_SHARE = 0.1041f;  // of the portrait height, for the banner
constexpr float PAD_DIVISOR = 80;
constexpr float TALL_AD_EXTRA = 100;  // screen pixels under a tall iOS screen's home bar
constexpr float TALL_ASPECT = 2.0f;

}  // namespace

void GuiResources::Init() {
  const bool upright = engine::Screen::orientation == engine::Orientation::Portrait;
  const auto width = static_cast<float>(engine::Screen::width);
  const auto height = static_cast<float>(engine::Screen::height);
  scr_w = upright ? width : height;
  scr_h = upright ? height : width;
  scr_wc = scr_w * 0.5f;
  scr_hc = scr_h * 0.5f;
  ad = scr_h * AD_SHARE;
  pad = scr_h / PAD_DIVISOR;
  if (IsIPhoneX()) ad += TALL_AD_EXTRA;
}

bool GuiResources::IsIPhoneX() {
  if (engine::Device::platform != engine::Platform::IOS) return false;
  return static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width) > TALL_ASPECT;
}

void GuiResources::Reset() {
  for (const SlotRef& ref : Slots()) std::visit([](auto* slot) { slot->reset(); }, ref.slot);
  scr_w = scr_h = scr_wc = scr_hc = ad = pad = 0;
  size = n_size = Size();
  Size::Reset();
}

std::optional<engine::Rect> GuiResources::FilledRect(const SlotRef& ref) {
  return std::visit(
      [](auto* slot) -> std::optional<engine::Rect> {
        if (!*slot) return std::nullopt;
        if constexpr (requires { (*slot)->Bounds(); }) return (*slot)->Bounds();
        else return (*slot)->rect;
      },
      ref.slot);
}

std::span<const GuiResources::SlotRef> GuiResources::Slots() {
  using G = GuiResources;
  static const SlotRef slots[] = {
      {"energy_str", &G::energy_str},
      {"energy_gauge", &G::energy_gauge},
      {"energy_num", &G::energy_num},
      {"power_str", &G::power_str},
      {"power_gauge", &G::power_gauge},
      {"power_num", &G::power_num},
      {"enemy_str", &G::enemy_str},
      {"enemy_gauge", &G::enemy_gauge},
      {"enemy_num", &G::enemy_num},
      {"icon_status", &G::icon_status},
      {"icon_volume", &G::icon_volume},
      {"icon_retry", &G::icon_retry},
      {"icon_review", &G::icon_review},
      {"icon_tobrel", &G::icon_tobrel},
      {"tweet", &G::tweet},
      {"book_back", &G::book_back},
      {"book_desc", &G::book_desc},
      {"book_desc_title", &G::book_desc_title},
      {"book_pucco", &G::book_pucco},
      {"book_current", &G::book_current},
      {"book_b_prev", &G::book_b_prev},
      {"book_b_back", &G::book_b_back},
      {"book_b_next", &G::book_b_next},
      {"book_b_type", &G::book_b_type},
      {"book_num_level", &G::book_num_level},
      {"book_num_h", &G::book_num_h},
      {"book_num_w", &G::book_num_w},
      {"book_num_h_none", &G::book_num_h_none},
      {"book_num_w_none", &G::book_num_w_none},
      {"book_class_1", &G::book_class_1},
      {"book_class_2", &G::book_class_2},
      {"book_class_rare", &G::book_class_rare},
      {"book_class_none", &G::book_class_none},
      {"book_final", &G::book_final},
      {"book_complete", &G::book_complete},
      {"book_comp_num", &G::book_comp_num},
      {"book_turn", &G::book_turn},
      {"book_turn_num", &G::book_turn_num},
      {"book_type", &G::book_type},
      {"book_rare_cond", &G::book_rare_cond},
      {"game_desc", &G::game_desc},
      {"help_desc", &G::help_desc},
      {"help_next", &G::help_next},
      {"query", &G::query},
      {"query_yes", &G::query_yes},
      {"query_no", &G::query_no},
      {"ending_desc", &G::ending_desc},
      {"ending_img", &G::ending_img},
      {"ending_str", &G::ending_str},
      {"ending_per", &G::ending_per},
      {"ending_per_num", &G::ending_per_num},
      {"ending_back", &G::ending_back},
      {"review_desc", &G::review_desc},
      {"review_yes", &G::review_yes},
      {"review_no", &G::review_no},
      {"review_refuse", &G::review_refuse},
      {"tobrel_desc", &G::tobrel_desc},
      {"tobrel_info_back", &G::tobrel_info_back},
      {"reward_icon", &G::reward_icon},
      {"reward_prompt", &G::reward_prompt},
      {"reward_yes", &G::reward_yes},
      {"reward_no", &G::reward_no},
  };
  return slots;
}

}  // namespace game
