#pragma once
// Plays the scene's sources aloud with SDL_mixer. Without a sound device (CI, servers) it
// simulates them as headless runs do, so the game behaves the same without a sound card.
#include <array>
#include <memory>

#include "engine/audio/mixer.h"

struct Mix_Chunk;

namespace engine {

struct AudioClip;

class SdlMixer final : public Mixer {
 public:
  static constexpr int CHANNELS = 16;
  static constexpr int FREQUENCY = 44100;

  // One per process: SDL_mixer has a single output device.
  SdlMixer();
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;
  ~SdlMixer() override;

  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void SetVolume(AudioSource& source) override;
  bool IsPlaying(const AudioSource& source) const override;
  void Update(float real_seconds) override;

  bool audible() const { return device_ != nullptr; }

 private:
  struct Device {};
  // A finished channel may have gone to another source; only its current owner hears it.
  bool Owns(const AudioSource& s) const;
  Mix_Chunk* ChunkOf(const AudioClip& clip);
  int FreeChannel() const;

  std::shared_ptr<Device> device_;  // null when simulating
  SimulatedMixer simulated_;
  std::array<const AudioSource*, CHANNELS> owners_{};
};

}  // namespace engine
