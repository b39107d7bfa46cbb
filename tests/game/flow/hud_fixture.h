#pragma once
// The main screen as the player meets it: taps aimed at the HUD's widgets, and a
// look at what the GUI pass drew in one frame.
#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/device/device.h"
#include "game/assets/textures.h"
#include "game/flow/manager.h"
#include "game/gui/gui_resources.h"
#include "game/state/data.h"
#include "tests/game/gui/gui_recording.h"
#include "tests/support/field_game_fixture.h"

namespace test {

class HudFixture : public FieldGameFixture {
 protected:
  using G = game::GuiResources;
  using Widget = G::Slot<game::GuiUtils>;

  HudFixture() { platform.capture_renderer = &recorder; }

  // A stored game started past the first-run description.
  void StartWith(int level, int ending_now = 0, int game_turn = 0, const std::function<void()>& more_prefs = {}) {
    Start();
    engine::Prefs::SetInt(game::keys::GAME_FIRST, 9999);
    engine::Prefs::SetInt(game::keys::REVIEW_NO, 0);
    engine::Prefs::SetInt(game::keys::PUCCO_TYPE, 0);
    if (more_prefs) more_prefs();
    engine::Prefs::SetInt(game::keys::PUCCO_LEVEL, level);
    engine::Prefs::SetInt(game::keys::ENDING_NOW, ending_now);
    engine::Prefs::SetInt(game::keys::GAME_TURN, game_turn);
    engine::Prefs::Save();
    Restart();
    Frames(2);
  }

  static engine::Vector2 Centre(const engine::Rect& r) { return {r.left + r.width / 2, r.top + r.height / 2}; }
  void TapIn(const Widget& w) {
    ASSERT_TRUE(w) << "widget not laid out";
    engine::Vector2 c = Centre(w->rect);
    Tap(c.x, c.y);
  }

  // Runs one frame, captured into the recorder, and tells whether the GUI pass drew
  // `picture` in `widget`'s rectangle.
  template <class W>
  bool Shows(const game::TextureSlot& picture, const G::Slot<W>& widget) {
    return Drawn(picture, widget) != nullptr;
  }
  // The same, giving that draw (with its tint), or null.
  template <class W>
  const GuiDraw* Drawn(const game::TextureSlot& picture, const G::Slot<W>& widget) {
    recorder.draws.clear();
    engine::Device::CaptureScreenshot("look");
    Frames(1);
    if (!picture || !widget) return nullptr;
    for (const auto& d : recorder.draws)
      if (d.path == picture->path && d.rect.left == widget->rect.left && d.rect.top == widget->rect.top &&
          d.rect.width == widget->rect.width && d.rect.height == widget->rect.height)
        return &d;
    return nullptr;
  }

  engine::AudioSource& music() { return *game_main().bgm->GetComponent<engine::AudioSource>(); }
  engine::AudioSource& click() { return *game_main().m->game_object().GetComponent<engine::AudioSource>(); }
  void SendNative(const char* callback) { scene().SendMessage("Manager", callback, ""); }

  RecordingGuiRenderer recorder;
};

}  // namespace test
