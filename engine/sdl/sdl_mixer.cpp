#include "engine/sdl/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace engine {
namespace {

constexpr int BUFFER_SAMPLES = 1024;

int ToMixVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

}  // namespace

struct CachedChunk {
  std::shared_ptr<const void> device;  // samples are converted to this device's format
  Mix_Chunk* chunk = nullptr;          // null: the file could not be decoded
  ~CachedChunk() { Mix_FreeChunk(chunk); }
};

SdlMixer::SdlMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Write(std::string("audio: no sound device (") + SDL_GetError() + "), sounds are simulated");
    return;
  }
  if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, 2, BUFFER_SAMPLES) != 0) {
    Log::Write(std::string("audio: cannot open output (") + Mix_GetError() + "), sounds are simulated");
    // The subsystem stays up: shutting it down waits up to 100 ms on ALSA's device watcher,
    // which would hold up the start for nothing.
    return;
  }
  Mix_AllocateChannels(CHANNELS);
  device_ = std::make_shared<Device>();
}

SdlMixer::~SdlMixer() {
  if (!device_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixer::Owns(const AudioSource& s) const {
  return s.channel >= 0 && s.channel < CHANNELS && owners_[s.channel] == &s;
}

int SdlMixer::FreeChannel() const {
  for (int c = 0; c < CHANNELS; ++c)
    if (!Mix_Playing(c)) return c;
  return -1;
}

Mix_Chunk* SdlMixer::ChunkOf(const AudioClip& clip) {
  auto* cached = static_cast<CachedChunk*>(clip.backend_cache.get());
  if (cached && cached->device == device_) return cached->chunk;
  auto fresh = std::make_shared<CachedChunk>();
  fresh->device = device_;
  // SDL_mixer leaks the file handle it was given when the data is not a sound; close it here.
  if (SDL_RWops* in = SDL_RWFromFile(clip.file.c_str(), "rb")) {
    fresh->chunk = Mix_LoadWAV_RW(in, 0);
    SDL_RWclose(in);
  }
  if (!fresh->chunk) Log::Write("audio: cannot decode '" + clip.file + "': " + Mix_GetError());
  clip.backend_cache = fresh;
  return fresh->chunk;
}

void SdlMixer::Play(AudioSource& s) {
  if (!device_) return simulated_.Play(s);
  Mix_Chunk* chunk = s.clip() ? ChunkOf(*s.clip()) : nullptr;
  if (!chunk) return;
  int c = Owns(s) ? s.channel : FreeChannel();
  if (c < 0) {
    Log::Write("audio: all " + std::to_string(CHANNELS) + " channels busy, '" + s.clip()->path +
               "' not played");
    return;
  }
  // Volume first, so the first samples already sound at the source's level.
  Mix_Volume(c, ToMixVolume(s.volume()));
  if (Mix_PlayChannel(c, chunk, s.loop ? -1 : 0) < 0) {
    Log::Write(std::string("audio: cannot play '") + s.clip()->path + "': " + Mix_GetError());
    return;
  }
  owners_[c] = &s;
  s.channel = c;
}

void SdlMixer::Stop(AudioSource& s) {
  if (!device_) return simulated_.Stop(s);
  if (!Owns(s)) return;
  Mix_HaltChannel(s.channel);
  owners_[s.channel] = nullptr;
  s.channel = -1;
}

void SdlMixer::SetVolume(AudioSource& s) {
  if (device_ && Owns(s)) Mix_Volume(s.channel, ToMixVolume(s.volume()));
}

bool SdlMixer::IsPlaying(const AudioSource& s) const {
  if (!device_) return simulated_.IsPlaying(s);
  return Owns(s) && Mix_Playing(s.channel);
}

void SdlMixer::Update(float real_seconds) {
  if (!device_) simulated_.Update(real_seconds);
}

}  // namespace engine
