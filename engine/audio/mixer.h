#pragma once
// What an audio backend does for the sources of the scene.
namespace engine {

class AudioSource;

class Mixer {
 public:
  virtual ~Mixer() = default;
  virtual void Play(AudioSource& source) = 0;  // from the start of its clip
  virtual void Stop(AudioSource& source) = 0;
  virtual void SetVolume(AudioSource& source) = 0;
  virtual bool IsPlaying(const AudioSource& source) const = 0;
  // Called once a frame with the unscaled real step.
  virtual void Update(float real_seconds) = 0;
};

// Plays nothing aloud: a playing clip stops after its length of real time.
class SimulatedMixer final : public Mixer {
 public:
  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void SetVolume(AudioSource&) override {}
  bool IsPlaying(const AudioSource& source) const override;
  void Update(float real_seconds) override;
};

}  // namespace engine
