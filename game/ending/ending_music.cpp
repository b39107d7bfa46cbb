// The ending music: a quick fade in, and a long fade out that outlasts the screen.
#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/ending/ending.h"
#include "game/platform/utils.h"
#include "game/state/data.h"

namespace game {

namespace {

struct FadeStep {
  float volume;
  float seconds;
};
// 8.6 s in all, slowing down as it gets quiet.
constexpr std::array<FadeStep, 9> MUSIC_FADE_OUT = {
    {{0.9f, 0.5f}, {0.8f, 0.5f}, {0.7f, 0.5f}, {0.6f, 0.8f}, {0.5f, 0.8f}, {0.4f, 1.3f}, {0.3f, 1.3f}, {0.2f, 1.4f}, {0.1f, 1.5f}}};

}  // namespace

engine::AudioSource* Ending::Music() const { return game_object().GetComponent<engine::AudioSource>(); }

engine::Sequence Ending::PlayBGM() {
  if (Data::volume_off != 0) co_return;
  if (engine::AudioSource* music = Music()) co_await Utils::Fadein(*music);
}

// Whatever the sound switch says: a silent source only ends with its volume restored.
engine::Sequence Ending::StopBGM() {
  engine::AudioSource* music = Music();
  if (!music) co_return;
  for (const FadeStep& s : MUSIC_FADE_OUT) {
    music->SetVolume(s.volume);
    co_await engine::WaitSeconds(s.seconds);
  }
  music->Stop();
  music->SetVolume(1);
}

}  // namespace game
