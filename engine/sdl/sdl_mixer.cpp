#include "engine/sdl/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/quoted.h"
#include "engine/resources/file_headers.h"
#include "engine/sdl/ogg_samples.h"

namespace engine {
namespace {

constexpr int BUFFER_SAMPLES = 1024;

int ToMixVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

// A chunk of 16-bit samples at `frequency`, brought to the mixer's own format; it owns `pcm`
// (from malloc) from now on, and frees it with the chunk. Null when the mixer cannot take it.
Mix_Chunk* ChunkOfSamples(unsigned char* pcm, size_t bytes, int channels, int frequency) {
  int freq = 0, mixer_channels = 0;
  Uint16 format = 0;
  SDL_AudioCVT cvt{};
  if (Mix_QuerySpec(&freq, &format, &mixer_channels) == 0 ||
      SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), frequency, format,
                        static_cast<Uint8>(mixer_channels), freq) < 0) {
    SDL_free(pcm);
    return nullptr;
  }
  cvt.len = static_cast<int>(bytes);
  cvt.buf = pcm;
  if (cvt.needed) {
    cvt.buf = static_cast<Uint8*>(SDL_realloc(pcm, bytes * static_cast<size_t>(cvt.len_mult)));
    if (!cvt.buf || SDL_ConvertAudio(&cvt) != 0) {
      SDL_free(cvt.buf ? cvt.buf : pcm);
      return nullptr;
    }
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len));
  if (!chunk) {
    SDL_free(cvt.buf);
    return nullptr;
  }
  chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
  return chunk;
}

// The whole sound of a file, or null with `error`. SDL_mixer decodes an Ogg to its end whatever
// its length, so on the desktop an Ogg is decoded here, within the bound.
Mix_Chunk* DecodeFile(const std::string& file, std::string& error) {
#ifndef __EMSCRIPTEN__
  if (file.ends_with(".ogg")) {
    OggSamples ogg;
    if (!DecodeOgg(file, SOUND_BYTES_MAX, ogg, error)) return nullptr;
    Mix_Chunk* chunk = ChunkOfSamples(ogg.pcm, ogg.bytes, ogg.channels, ogg.rate);
    if (!chunk) error = Mix_GetError();
    return chunk;
  }
#endif
  // SDL_mixer leaks the file handle it was given when the data is not a sound; close it here.
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  Mix_Chunk* chunk = in ? Mix_LoadWAV_RW(in, 0) : nullptr;
  if (in) SDL_RWclose(in);
  if (!chunk) error = Mix_GetError();
  return chunk;
}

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

Mix_Chunk* SdlMixer::ChunkOf(const AudioClip& clip, bool& on_its_way) {
  auto* cached = static_cast<CachedChunk*>(clip.backend_cache.get());
  if (cached && cached->device == device_) return cached->chunk;
  unsigned char* pcm = nullptr;
  size_t bytes = 0;
  const Decoding decoding = platform_decoder_ ? platform_decoder_(clip.file, pcm, bytes) : Decoding::None;
  if (decoding == Decoding::OnItsWay) {
    on_its_way = true;
    return nullptr;
  }
  auto fresh = std::make_shared<CachedChunk>();
  fresh->device = device_;
  std::string error;
  fresh->chunk = decoding == Decoding::Ready ? ChunkOfSamples(pcm, bytes, 2, FREQUENCY) : DecodeFile(clip.file, error);
  // The game asked for this sound: the log says why it plays nothing.
  if (!fresh->chunk)
    Log::Write("audio: cannot decode '" + Escaped(clip.file, PATH_BYTES) + "': " + (error.empty() ? Mix_GetError() : error));
  clip.backend_cache = fresh;
  return fresh->chunk;
}

void SdlMixer::Play(AudioSource& s) {
  if (!device_) return simulated_.Play(s);
  bool on_its_way = false;
  Mix_Chunk* chunk = s.clip() ? ChunkOf(*s.clip(), on_its_way) : nullptr;
  if (on_its_way && !Waits(s)) waiting_.push_back(&s);
  if (!chunk) return;
  int c = Owns(s) ? s.channel : FreeChannel();
  if (c < 0) {
    Log::Write("audio: all " + std::to_string(CHANNELS) + " channels busy, '" + Escaped(s.clip()->path, PATH_BYTES) +
               "' not played");
    return;
  }
  // Volume first, so the first samples already sound at the source's level.
  Mix_Volume(c, ToMixVolume(s.volume()));
  if (Mix_PlayChannel(c, chunk, s.loop ? -1 : 0) < 0) {
    Log::Write("audio: cannot play '" + Escaped(s.clip()->path, PATH_BYTES) + "': " + Mix_GetError());
    return;
  }
  owners_[c] = &s;
  s.channel = c;
}

bool SdlMixer::Waits(const AudioSource& s) const {
  return std::find(waiting_.begin(), waiting_.end(), &s) != waiting_.end();
}

void SdlMixer::Stop(AudioSource& s) {
  if (!device_) return simulated_.Stop(s);
  std::erase(waiting_, &s);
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
  return (Owns(s) && Mix_Playing(s.channel)) || Waits(s);
}

void SdlMixer::Update(float real_seconds) {
  if (!device_) return simulated_.Update(real_seconds);
  if (waiting_.empty()) return;
  // Each is played again: it starts if its clip is ready now, else it waits on.
  std::vector<AudioSource*> now;
  now.swap(waiting_);
  for (AudioSource* s : now) Play(*s);
}

}  // namespace engine
