// The controller's music and effects; every play request honours the sound switch.
#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/flow/game_main.h"
#include "game/flow/manager.h"
#include "game/platform/utils.h"
#include "game/state/data.h"

namespace game {

engine::AudioSource* GameMain::MusicSource() const { return bgm->GetComponent<engine::AudioSource>(); }

engine::AudioSource* GameMain::EffectsSource() const { return game_object().GetComponent<engine::AudioSource>(); }

engine::Sequence GameMain::PlayBGM() {
  if (Data::volume_off) co_return;
  co_await Utils::Fadein(*MusicSource());
}

engine::Sequence GameMain::StopBGM() {
  engine::AudioSource* music = MusicSource();
  for (float v : {0.9f, 0.8f, 0.7f, 0.6f, 0.5f}) {
    music->SetVolume(v);
    co_await engine::WaitSeconds(0.1f);
  }
  music->Stop();
  music->SetVolume(1);
}

void GameMain::ChangeBGM() {
  MusicSource()->SetClip(bgm_2);
  StartSequence(PlayBGM());
}

void GameMain::PlayAttack() {
  if (Data::volume_off) return;
  engine::AudioSource* fx = EffectsSource();
  fx->Stop();
  fx->SetClip(clip_attack);
  fx->Play();
}

void GameMain::PlayMix() {
  if (Data::volume_off) return;
  engine::AudioSource* fx = EffectsSource();
  if (fx->clip() != clip_mix) {
    fx->Stop();
    fx->SetClip(clip_mix);
    fx->Play();
  } else if (!fx->IsPlaying()) {
    fx->Play();
  }
}

void GameMain::PlayClick() {
  if (!Data::volume_off) m->game_object().GetComponent<engine::AudioSource>()->Play();
}

}  // namespace game
