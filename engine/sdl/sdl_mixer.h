#pragma once
// Plays the scene's sources aloud with SDL_mixer. Without a sound device (CI, servers) it
// simulates them as headless runs do, so the game behaves the same without a sound card.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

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

  // A decoder of the platform's own, tried before SDL_mixer's (the browser's runs off the page's
  // thread, where SDL_mixer would hold a frame while a tune decodes). Ready: `pcm` holds the
  // clip's samples as 16-bit stereo at FREQUENCY in memory from malloc, which the mixer then owns,
  // `bytes` of them. OnItsWay: a source that plays it starts once they are ready. None: SDL_mixer
  // decodes the file.
  enum class Decoding { None, OnItsWay, Ready };
  using PlatformDecoder = Decoding (*)(const std::string& file, unsigned char*& pcm, size_t& bytes);
  static void SetPlatformDecoder(PlatformDecoder decoder) { platform_decoder_ = decoder; }

 private:
  struct Device {};
  // A finished channel may have gone to another source; only its current owner hears it.
  bool Owns(const AudioSource& s) const;
  // Null with `on_its_way` set while the platform's decoder is still at work on it.
  Mix_Chunk* ChunkOf(const AudioClip& clip, bool& on_its_way);
  bool Waits(const AudioSource& s) const;
  int FreeChannel() const;

  static inline PlatformDecoder platform_decoder_ = nullptr;
  std::shared_ptr<Device> device_;  // null when simulating
  SimulatedMixer simulated_;
  std::array<const AudioSource*, CHANNELS> owners_{};
  std::vector<AudioSource*> waiting_;  // played before their clip was decoded
};

}  // namespace engine
