// The player's pucco's level-ups. The ordinary one: the field darkens, the old
// form blinks, the first rise adds the transformation picture and the wanderer,
// the new form shows, the music comes back, and level 6 or 7 decides how the
// story goes on. The last one, after the rival's defeat: the whole field's light
// goes out, the final form appears in the dark, and the line's last ending follows.
#include <algorithm>
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "game/assets/textures.h"
#include "game/creatures/pucco_another.h"
#include "game/creatures/pucco_enemy.h"
#include "game/creatures/pucco_main.h"
#include "game/creatures/pucco_manager.h"
#include "game/flow/effects.h"
#include "game/flow/field_darkening.h"
#include "game/flow/game_main.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"
#include "game/state/story.h"

namespace game {

namespace {

using engine::Vector3;

// The field's grey and how long each holds, lighting again after the new form.
constexpr std::array<FieldTint, 3> LIGHTEN = {{{0.6f, 0.1f}, {0.8f, 0.1f}, {1, 1}}};

constexpr float SILENT_START = 1;
constexpr float OLD_FORM_SECONDS = 0.1f;
constexpr float BLINK_SECONDS = 0.1f;
// Hide, old, hide, old, ...: nine poses, starting and ending hidden.
constexpr int BLINKS = 9;
constexpr float PAUSE_SECONDS = 0.5f;
constexpr float NEW_FORM_SECONDS = 1;

// The transformation picture's blink after the first rise; it stays on screen at the end.
constexpr Vector3 TRANS_SCALE{0.95f, 0.83f, 1};
constexpr float TRANS_SECONDS = 0.3f;
struct TransPose {
  bool shown;
  float seconds;
};
constexpr std::array<TransPose, 5> TRANS_BLINK = {{{false, 0.1f}, {true, 0.2f}, {false, 0.1f}, {true, 0.2f}, {true, 0.3f}}};

// Line 1 grows big from level 5 on, so the view widens at the rises to levels 5, 6 and 7.
constexpr int ZOOM_LINE = 1;
constexpr int ZOOM_STEPS = 5;
constexpr float ZOOM_STEP = 0.2f;
constexpr float ZOOM_SECONDS = 0.05f;
bool Zooms(int old_level) { return Data::pucco_type == ZOOM_LINE && old_level > 3 && old_level != FINAL_LEVEL; }

// The last level-up dims the light over the whole field (the HUD stays lit), holds the
// dark while the final form appears, and brings it back.
constexpr float LAST_SILENT_START = 3;
constexpr std::array<FieldTint, 4> LIGHT_DOWN = {{{0.8f, 0.2f}, {0.6f, 0.2f}, {0.4f, 0.2f}, {0.2f, 0.2f}}};
constexpr float DARK_SECONDS = 5;
constexpr std::array<FieldTint, 5> LIGHT_UP = {{{0.2f, 0.1f}, {0.4f, 0.1f}, {0.6f, 0.1f}, {0.8f, 0.1f}, {1, 4}}};

}  // namespace

// Ordinary level-ups rise as far as the rival's level; the rise to the final level is the last
// level-up's, which keeps the view.
void PuccoMain::WidenView(engine::Camera& camera, int to_level) {
  for (int old_level = FIRST_LEVEL; old_level < std::min(to_level, ENEMY_LEVEL); ++old_level)
    if (Zooms(old_level)) camera.orthographic_size += ZOOM_STEP * static_cast<float>(ZOOM_STEPS);
}

engine::Sequence PuccoMain::LevelUp() {
  // A second level-up never runs over a first.
  if (state == STATE::LEVEL_UP) co_return;
  state = STATE::LEVEL_UP;
  GameMain* game_main = am->game_main;
  if (game_main) StartSequence(game_main->StopBGM());
  SetLayer(HIDDEN_LAYER);
  co_await engine::WaitSeconds(SILENT_START);
  for (const FieldTint& t : FIELD_DARKENING) {
    TintField(t.grey);
    ShowGlow(true);  // the creature keeps a glow of its own while the ground is dark
    co_await engine::WaitSeconds(t.seconds);
  }

  // Until the new set is loaded, `level` is still the old form's.
  if (Zooms(level)) {
    if (engine::Camera* camera = game_object().scene().main_camera()) {
      // Counted from the size before the zoom, so five steps make exactly one unit, as at start-up.
      const float from = camera->orthographic_size;
      for (int k = 1; k <= ZOOM_STEPS; ++k) {
        camera->orthographic_size = from + ZOOM_STEP * static_cast<float>(k);
        co_await engine::WaitSeconds(ZOOM_SECONDS);
      }
    }
  }

  // Level 0 borrows the food puccos' frames; the old set is still loaded either way.
  const std::shared_ptr<engine::Sprite> walk = level == FIRST_LEVEL ? Textures::pucco_food_walk_1 : Textures::pucco_walk_1;
  ShowOldForm(walk);
  co_await engine::WaitSeconds(OLD_FORM_SECONDS);
  for (int i = 0; i < BLINKS; ++i) {
    if (i % 2 == 0) {
      HideForm();
    } else {
      ShowOldForm(walk);
      ChangeDir(target);
    }
    co_await engine::WaitSeconds(BLINK_SECONDS);
  }
  ShowOldForm(walk);

  if (level != FIRST_LEVEL) {
    co_await engine::WaitSeconds(PAUSE_SECONDS);
  } else {
    // The first rise: the transformation picture, and the other line's creature walks away.
    if (another) another->transform().SetPosition(Position());
    Textures::LoatAnother();
    ShowTransForm(TRANS_SCALE);
    co_await engine::WaitSeconds(TRANS_SECONDS);
    for (const TransPose& p : TRANS_BLINK) {
      HideForm();
      if (p.shown) ShowTransForm(TRANS_SCALE);
      co_await engine::WaitSeconds(p.seconds);
    }
    HideForm();
    if (another) another->Escape();
  }

  state = STATE::LEVEL_UP;
  Textures::StartPucco(Data::level);
  level = Data::level;
  Show(Textures::pucco_walk_1);
  UpdateMark();
  ChangeScale(SCALE::WALK, Data::rare, false);
  ShowGlow(true);  // sized for the new form
  if (Effects* e = TheEffects(); e && sr) e->Reveal(*sr);
  co_await engine::WaitSeconds(NEW_FORM_SECONDS);

  if (game_main) StartSequence(game_main->PlayBGM());
  for (const FieldTint& t : LIGHTEN) {
    TintField(t.grey);
    ShowGlow(t.grey < 1);
    co_await engine::WaitSeconds(t.seconds);
  }
  FinishLevelUp();
}

void PuccoMain::FinishLevelUp() {
  if (!current_food) StartSequence(ChangeTarget(false));
  else state = STATE::MIX;  // on to the meal that was queued meanwhile
  UpdateDepth();
  if (level != FINAL_LEVEL) RestartEnergyGauge();
  GameMain* game_main = am->game_main;
  if (!game_main) return;
  if (level == ENEMY_LEVEL) BranchAtEnemyLevel(*game_main);
  else if (level == FINAL_LEVEL && IsLine(Data::pucco_type)) game_main->Ending(FinalEnding(Data::pucco_type));
}

// Each line ends at level 6 until both lines' first endings are known; then the rival
// comes, or the last question asks first once this line's rival ending is known too.
void PuccoMain::BranchAtEnemyLevel(GameMain& game_main) {
  const int t = Data::pucco_type;
  if (!IsLine(t)) return;
  if (!FirstEndingsReached()) {
    game_main.Ending(FirstEnding(t));
  } else if (EndingReached(FinalEnding(t))) {
    StartSequence(game_main.ShowLastQuery());
  } else {
    Data::EnemyEnable();
    game_main.SetEnemyGauge();
    if (enemy) enemy->Appear();
  }
}

engine::Sequence PuccoMain::LastLevelUp() {
  if (state == STATE::LEVEL_UP) co_return;
  state = STATE::LEVEL_UP;
  SetLayer(HIDDEN_LAYER);
  co_await engine::WaitSeconds(LAST_SILENT_START);
  for (const FieldTint& t : LIGHT_DOWN) {
    LightField(t.grey);
    co_await engine::WaitSeconds(t.seconds);
  }

  LightField(0);
  state = STATE::LEVEL_UP;
  // The rival's defeat left the experience at the last mark; this meal's worth crosses it.
  Data::UpdateExp(Data::PUCCO_EXP);
  Textures::StartPucco(Data::level);
  level = Data::level;
  Show(Textures::pucco_walk_1);
  ShowGlow(true);  // sized for the new form
  ChangeScale(SCALE::WALK, Data::rare, true);
  StartSequence(ChangeTarget(false));
  UpdateDepth();
  if (am->enemy) am->enemy->Enable(false);
  PlayMix();
  co_await engine::WaitSeconds(DARK_SECONDS);

  for (const FieldTint& t : LIGHT_UP) {
    LightField(t.grey);
    co_await engine::WaitSeconds(t.seconds);
  }
  UpdateDepth();
  if (level != FINAL_LEVEL) RestartEnergyGauge();
  GameMain* game_main = am->game_main;
  if (game_main && IsLine(Data::pucco_type)) game_main->Ending(FinalEnding(Data::pucco_type));
}

void PuccoMain::RestartEnergyGauge() {
  const int exp = Data::exp;
  GuiResources::SetEnergyGauge(exp, Data::GetNextExp());
  // Empty at once, then run up to the experience carried over.
  if (GuiResources::energy_gauge) {
    GuiResources::energy_gauge->SetNextValue(0, true);
    GuiResources::energy_gauge->SetNextValue(static_cast<float>(exp), false);
  }
  if (GuiResources::energy_num) GuiResources::energy_num->SetNumber(exp, false);
}

void PuccoMain::HideForm() {
  state = STATE::LEVEL_UP;
  Show(nullptr);
  transform().local_scale = {0, 0, 0};
  ChangeDir(target);
}

void PuccoMain::ShowOldForm(const std::shared_ptr<engine::Sprite>& walk) {
  state = STATE::LEVEL_UP;
  Show(walk);
  ChangeScale(SCALE::WALK, Data::rare, true);
}

void PuccoMain::ShowTransForm(Vector3 scale) {
  state = STATE::LEVEL_UP;
  Show(Textures::pucco_another);
  transform().local_scale = scale;
  ChangeDir(target);
}

void PuccoMain::TintField(float t) {
  if (back) back->color = {t, t, t, 1};
}

void PuccoMain::LightField(float t) {
  engine::RenderSettings::ambient_light = {t, t, t, 1};
  // Only the creature and its glow: the beaten rival shares its layer and darkens with the field.
  const bool dim = t < 1;
  if (sr) sr->own_light = dim;
  if (glow) glow->own_light = dim;
  ShowGlow(dim);
}

}  // namespace game
