#pragma once
// A scene object's sound player: one clip at a time, with volume and loop.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class Mixer;

class AudioSource : public Component {
 public:
  static inline Mixer* mixer = nullptr;  // the backend of the running process

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float v);
  bool loop = false;

  void Play();
  void Stop();
  bool IsPlaying() const;

  // Mixer bookkeeping: seconds played of the current clip (simulated mixer).
  float played = 0;
  bool sounding = false;
  int channel = -1;

 protected:
  void Attach(Scene& s) override;
  void Detach(Scene& s) override;

 private:
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
};

}  // namespace engine
