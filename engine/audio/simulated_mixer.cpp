#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/scene.h"

namespace engine {

void SimulatedMixer::Play(AudioSource& s) {
  s.played = 0;
  s.sounding = s.clip() != nullptr;
}

void SimulatedMixer::Stop(AudioSource& s) {
  s.sounding = false;
  s.played = 0;
}

bool SimulatedMixer::IsPlaying(const AudioSource& s) const { return s.sounding; }

void SimulatedMixer::Update(float dt) {
  Scene* scene = Scene::Current();
  if (!scene) return;
  for (AudioSource* s : scene->Registered<AudioSource>()) {
    if (!s->sounding || !s->clip()) continue;
    s->played += dt;
    float len = s->clip()->length;
    if (s->played < len) continue;
    if (s->loop && len > 0) {
      while (s->played >= len) s->played -= len;
    } else {
      s->sounding = false;
    }
  }
}

}  // namespace engine
