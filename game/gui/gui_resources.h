#pragma once
// The process-wide registry of the game's GUI: the screen metrics, computed once
// at start-up for the portrait shape, and one slot per widget. Layout operations
// fill the slots when a screen is entered; GUI passes draw and hit-test them.
// A slot is empty until its layout runs and is replaced, never cleared, after.
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "engine/core/math.h"
#include "game/gui/gui_utils.h"
#include "game/gui/gui_utils_dialog.h"
#include "game/gui/gui_utils_gauge.h"
#include "game/gui/gui_utils_num.h"
#include "game/gui/size.h"

namespace game {

class GuiResources {
 public:
  template <class W>
  using Slot = std::optional<W>;

  // Main screen HUD.
  static inline Slot<GuiUtils> energy_str;
  static inline Slot<GuiUtilsGauge> energy_gauge;
  static inline Slot<GuiUtilsNum> energy_num;
  static inline Slot<GuiUtils> power_str;
  static inline Slot<GuiUtilsGauge> power_gauge;
  static inline Slot<GuiUtilsNum> power_num;  // never filled
  static inline Slot<GuiUtils> enemy_str;
  static inline Slot<GuiUtilsGauge> enemy_gauge;
  static inline Slot<GuiUtilsNum> enemy_num;  // never filled
  static inline Slot<GuiUtils> icon_status, icon_volume, icon_retry, icon_review, icon_tobrel, tweet;

  // Collection book, laid out by the book screen.
  static inline Slot<GuiUtils> book_back, book_desc, book_desc_title, book_pucco, book_current;
  static inline Slot<GuiUtils> book_b_prev, book_b_back, book_b_next, book_b_type;
  static inline Slot<GuiUtilsNum> book_num_level, book_num_h, book_num_w;
  static inline Slot<GuiUtils> book_num_h_none, book_num_w_none;
  static inline Slot<GuiUtils> book_class_1, book_class_2, book_class_rare, book_class_none;
  static inline Slot<GuiUtils> book_final, book_complete;
  static inline Slot<GuiUtilsNum> book_comp_num;
  static inline Slot<GuiUtils> book_turn;
  static inline Slot<GuiUtilsNum> book_turn_num;
  static inline Slot<GuiUtils> book_type, book_rare_cond;

  // Dialogs, questions, the ending screen and the prompts.
  static inline Slot<GuiUtilsDialog> game_desc;
  static inline Slot<GuiUtils> help_desc, help_next;  // never filled
  static inline Slot<GuiUtils> query, query_yes, query_no;
  static inline Slot<GuiUtils> ending_desc, ending_img, ending_str;
  static inline Slot<GuiUtils> ending_per;
  static inline Slot<GuiUtilsNum> ending_per_num;
  static inline Slot<GuiUtils> ending_back;
  static inline Slot<GuiUtils> review_desc, review_yes, review_no, review_refuse;
  static inline Slot<GuiUtils> tobrel_desc, tobrel_info_back;
  static inline Slot<GuiUtils> reward_icon, reward_prompt, reward_yes, reward_no;

  // Screen metrics in screen pixels, for the portrait shape whatever the orientation.
  static inline float scr_w = 0;
  static inline float scr_h = 0;
  static inline float scr_wc = 0;
  static inline float scr_hc = 0;
  static inline float ad = 0;   // band at the bottom kept for the banner advert
  static inline float pad = 0;  // standard spacing: scr_h / 80
  static inline Size size;      // scratch: the widget being placed
  static inline Size n_size;    // scratch: a second size for layouts that need two

  // Metrics; once at start-up, before any layout.
  static void Init();
  // The tall-screen rule: an iOS screen more than twice as tall as wide.
  static bool IsIPhoneX();

  // Main screen layouts.
  static void StartMain();
  // The energy bar and its "cur/max" number for the next level; needs StartMain.
  static void SetEnergyGauge(int cur, int gauge_max);
  static void StartPowerGauge(int cur, int gauge_max);
  // The rival's bar under the ending percentage; needs StartMain.
  static void StartEnemyGauge(int cur, int gauge_max);
  static void StartQuery();
  // The ending screen's backdrop and picture widgets.
  static void StartEnding();

  // Collection book layouts. StartBook places what stays while the book is open;
  // ChangeBookPage (after StartBook) the page shown: rare 1 for the rare book, the
  // creature line 0 or 1, and the page (0-7, rare 0-3).
  static void StartBook();
  static void ChangeBookPage(int rare, int pucco_type, int page);

  // Every slot empty and every metric as before Init (a new game process in the same OS process).
  static void Reset();

  // Every slot by name, in declaration order, for inspection and Reset.
  struct SlotRef {
    std::string_view name;
    std::variant<Slot<GuiUtils>*, Slot<GuiUtilsNum>*, Slot<GuiUtilsGauge>*, Slot<GuiUtilsDialog>*> slot;
  };
  static std::span<const SlotRef> Slots();
  // The slot's rectangle when filled (a number's is the box around all its cells).
  static std::optional<engine::Rect> FilledRect(const SlotRef& ref);
};

}  // namespace game
