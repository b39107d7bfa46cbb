#include "engine/audio/audio_source.h"

#include "engine/audio/mixer.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace engine {

void AudioSource::Attach(Scene& s) { s.Registered<AudioSource>().push_back(this); }

void AudioSource::Detach(Scene& s) {
  Stop();
  std::erase(s.Registered<AudioSource>(), this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
  volume_ = Clamp01(v);
  if (mixer) mixer->SetVolume(*this);
}

void AudioSource::Play() {
  if (mixer && clip_) mixer->Play(*this);
}

void AudioSource::Stop() {
  if (mixer) mixer->Stop(*this);
}

bool AudioSource::IsPlaying() const { return mixer && mixer->IsPlaying(*this); }

}  // namespace engine
