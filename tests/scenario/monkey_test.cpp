// The monkey: a long run of random fingers over the whole screen (the field, the icons, the
// questions, the prompts, the book), held, dragged and lifted, random keys, native callbacks,
// relaunches and kills, saved games of every kind and the wall clock thrown forward and back,
// with stretches of autoplay that take the game into its later screens. Nothing may crash and
// every value of the game's record stays in its range after every frame.
// PUCCO_MONKEY_FRAMES=N sets the number of frames (the README's long run uses 1000000).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_player.h"
#include "engine/core/scene.h"
#include "engine/device/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/device/logging_native_activity.h"
#include "engine/store/preference_store.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"
#include "game/state/data_keys.h"
#include "tests/support/game_fixture.h"
#include "tests/support/seed.h"

namespace {

using engine::Vector2;
using game::Data;
namespace keys = game::keys;

constexpr int64_t SHORT_RUN_FRAMES = 100000;

int64_t MonkeyFrames() {
  const char* env = std::getenv("PUCCO_MONKEY_FRAMES");
  return env ? std::atoll(env) : SHORT_RUN_FRAMES;
}

// Every value of the record with the range the game keeps it in.
struct Range {
  const char* name;
  int value, min, max;
};

std::vector<Range> DataRanges() {
  std::vector<Range> r = {
      {"level", Data::level, 0, 7},
      {"exp", Data::exp, 0, Data::LEVEL_EXP[Data::LEVEL_MAX]},
      {"total_exp", Data::total_exp, 0, Data::EXP_MAX},
      {"total_pucco_count", Data::total_pucco_count, 0, Data::TOTAL_PUCCO_MAX},
      {"pucco_type", Data::pucco_type, 0, 1},
      {"power", Data::power, 0, Data::POWER_MAX},
      {"enemy_enable", Data::enemy_enable, 0, 1},
      {"enemy_hp", Data::enemy_hp, 0, Data::ENEMY_HP_MAX},
      {"game_turn", Data::game_turn, 0, 999},
      {"rare", Data::rare, 0, 1},
      {"rare_level", Data::rare_level, 0, Data::RARE_MAX - 1},
      {"ending_now", Data::ending_now, 0, 1},
      {"volume_off", Data::volume_off, 0, 1},
      {"review_no", Data::review_no, 0, 1},
      {"prev_level", Data::prev_level, 0, 7},
      {"prev_rare", Data::prev_rare, 0, 1},
      {"prev_rare_level", Data::prev_rare_level, 0, Data::RARE_MAX - 1},
      {"PUCCO_EXP", Data::PUCCO_EXP, 3, 6},
      {"POWER_EXP", Data::POWER_EXP, 5, 10},
      {"ENEMY_DAMAGE", Data::ENEMY_DAMAGE, 30, 60},
  };
  for (int v : Data::rare_enabled) r.push_back({"rare_enabled", v, 0, 1});
  for (int v : Data::ending_enabled) r.push_back({"ending_enabled", v, 0, 1});
  for (const auto& line : Data::level_enabled)
    for (int v : line) r.push_back({"level_enabled", v, 0, 1});
  return r;
}

// Callbacks the native activity may send at any time, in any order.
const char* const CALLBACKS[] = {"videoAdLoaded",         "videoAdFailedToLoad",        "videoAdPlayed",
                                 "videoAdFailedToPlay",   "interstitialAdLoaded",       "interstitialAdShowed",
                                 "interstitialAdFailedToShow", "setInterstitialShowedFlag", "changedConsentState"};

class Monkey : public test::GameFixture {
 protected:
  Monkey() : random_(seed_.value), player_(seed_.value) {}

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  void Launch() {
    options.platform = Chance(0.3) ? engine::Platform::Android : engine::Platform::Desktop;
    std::string error;
    game = app::GameProcess::Start(options, monkey_platform_, error);
    ASSERT_NE(game, nullptr) << error;
    player_.NewProcess(scene());
    finger_down_ = false;
  }
  void Relaunch(bool save) {
    if (save) game->SaveOnExit();
    game.reset();
    Launch();
  }

  // A game saved in any state the game itself can reach, now and then with timers no game wrote.
  void WriteSavedGame() {
    const int level = Uniform(0, 7);
    engine::Prefs::SetInt(keys::PUCCO_LEVEL, level);
    engine::Prefs::SetInt(keys::PUCCO_EXP, Uniform(0, Data::LEVEL_EXP[static_cast<size_t>(level) + 1] - 1));
    engine::Prefs::SetInt(keys::PUCCO_TYPE, Uniform(0, 1));
    for (int e = 0; e < Data::ENDING_MAX; ++e) engine::Prefs::SetInt(keys::EndingEnabled(e), Uniform(0, 1));
    engine::Prefs::SetInt(keys::ENDING_NOW, Uniform(0, 1));
    engine::Prefs::SetInt(keys::ENEMY_ENABLE, level == 6 ? Uniform(0, 1) : 0);
    engine::Prefs::SetInt(keys::ENEMY_HP, Uniform(0, Data::ENEMY_HP_MAX));
    engine::Prefs::SetInt(keys::POWER, Uniform(0, Data::POWER_MAX));
    engine::Prefs::SetInt(keys::GAME_TURN, Uniform(0, 6));
    engine::Prefs::SetInt(keys::RARE, level >= 2 && level <= 6 ? Uniform(0, 1) : 0);
    engine::Prefs::SetInt(keys::RARE_LEEVL, Uniform(0, Data::RARE_MAX - 1));
    const char* const timers[] = {"1", "0", "-5", "x", "99999999999999999999", "630000000000000000"};
    if (Chance(0.3))
      for (int i = 0; i < 10; ++i) {
        engine::Prefs::SetString(keys::FoodChargeTime(i), timers[Uniform(0, 5)]);
        engine::Prefs::SetString(keys::FoodChargeLimit(i), timers[Uniform(0, 5)]);
      }
    engine::Prefs::Save();
  }

  // Somewhere worth a finger: anywhere, a laid-out widget of any screen, or a creature.
  Vector2 Target() {
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    const int kind = Uniform(0, 2);
    if (kind == 1) {
      std::vector<engine::Rect> rects;
      for (const auto& slot : game::GuiResources::Slots())
        if (auto r = game::GuiResources::FilledRect(slot)) rects.push_back(*r);
      if (!rects.empty()) {
        const engine::Rect& r = rects[static_cast<size_t>(Uniform(0, static_cast<int>(rects.size()) - 1))];
        return {r.left + Uniform(0.f, 1.f) * r.width, h - (r.top + Uniform(0.f, 1.f) * r.height)};
      }
    } else if (kind == 2 && scene().main_camera()) {
      // Mostly a food pucco or the rival, where the pick finds them; now and then any object.
      std::vector<engine::GameObject*> creatures = scene().FindAll("pucco");
      creatures.push_back(scene().Find("enemy"));
      const auto& objects = scene().objects();
      engine::GameObject* obj = Chance(0.8) ? creatures[static_cast<size_t>(Uniform(0, static_cast<int>(creatures.size()) - 1))]
                                            : objects[static_cast<size_t>(Uniform(0, static_cast<int>(objects.size()) - 1))].get();
      if (obj) {
        engine::Vector3 at = obj->transform().position();
        if (auto* box = obj->GetComponent<engine::BoxCollider2D>())
          at = obj->transform().TransformPoint({box->offset.x, box->offset.y, 0});
        const engine::Vector3 s = scene().main_camera()->WorldToScreen({at.x, at.y, 0});
        return {s.x + Uniform(-30.f, 30.f), s.y + Uniform(-30.f, 30.f)};
      }
    }
    // A little past the edges too: a finger slides off the screen.
    return {Uniform(-20.f, w + 20), Uniform(-20.f, h + 20)};
  }

  // The monkey's hand for one frame.
  void MonkeyInput() {
    if (finger_down_) {
      if (Chance(0.3)) {
        engine::Input::FeedButton(false, Chance(0.7) ? at_ : Target());
        finger_down_ = false;
      } else if (Chance(0.3)) {
        at_ = Chance(0.8) ? at_ + Vector2{Uniform(-30.f, 30.f), Uniform(-30.f, 30.f)} : Target();
        engine::Input::FeedPointer(at_);
      }
    } else if (Chance(0.12)) {
      at_ = Target();
      engine::Input::FeedButton(true, at_);
      // A quick click: press and release before the same frame.
      if (Chance(0.2)) engine::Input::FeedButton(false, at_);
      else finger_down_ = true;
    }
    if (Chance(0.002)) engine::Input::FeedKeyReleased(engine::Key::Escape);
    if (Chance(0.0003)) engine::Input::FeedKeyReleased(engine::Key::Space);
    if (Chance(0.001)) scene().QueueNativeMessage("Manager", CALLBACKS[Uniform(0, 8)], Chance(0.5) ? "true" : "");
  }

  // The world around the game: its clock, relaunches and kills.
  void World() {
    if (Chance(0.002)) clock.Advance(Chance(0.8) ? Uniform(-300.f, 300.f) : Uniform(-3 * 86400.f, 3 * 86400.f));
    if (Chance(0.00005)) clock.Advance(Uniform(-40.f, 40.f) * 365 * 86400);
    if (Chance(0.0002)) clock.SetUtcOffset(Uniform(-12, 14) * 3600);
    if (Chance(0.0002)) {
      if (Chance(0.4)) WriteSavedGame();
      Relaunch(Chance(0.5));
    }
  }

  const test::TestSeed seed_;
  std::mt19937 random_;
  app::AutoplayPlayer player_;
  engine::LoggingNativeActivity logging_activity_;
  app::Backends monkey_platform_{renderer, mixer, clock, logging_activity_, share, nullptr};
  bool finger_down_ = false;
  Vector2 at_{};
};

}  // namespace

TEST_F(Monkey, RandomHandsNeverCrashTheGameOrPutItsRecordOutOfRange) {
  Launch();
  const int64_t frames = MonkeyFrames();
  int64_t autoplay_left = 0;  // frames of the stretch the patient player has the screen
  int quits = 0;
  for (int64_t f = 0; f < frames; ++f) {
    // About half the frames, in long stretches.
    if (autoplay_left == 0 && Chance(0.00004)) {
      if (finger_down_) engine::Input::FeedButton(false, at_);
      finger_down_ = false;
      player_.NewProcess(scene());
      autoplay_left = Uniform(2000, 40000);
    }
    if (autoplay_left > 0) {
      --autoplay_left;
      player_.Play();
    } else {
      MonkeyInput();
    }
    World();
    Frames(1);
    // A retry or the back key closed the app: it is opened again.
    if (engine::Device::quit_requested) {
      Relaunch(true);
      ++quits;
    }
    for (const Range& r : DataRanges())
      if (r.value < r.min || r.value > r.max) {
        ADD_FAILURE() << "frame " << f << ": Data::" << r.name << " = " << r.value << ", outside " << r.min
                      << " to " << r.max;
        return;
      }
  }
  std::cout << "seed " << seed_.value << ": " << frames << " frames, " << quits << " quits by the game, " << player_.taps()
            << " autoplay taps; reached level " << Data::level << ", endings " << Data::ending_enabled[0]
            << Data::ending_enabled[1] << Data::ending_enabled[2] << Data::ending_enabled[3] << "\n";
}
