#include "engine/sdl/sdl_mixer.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/render/renderer.h"
#include "tests/engine/sdl/scoped_env.h"
#include "tests/support/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM file of silence.
void WriteWav(const std::string& path, float seconds) {
  const uint32_t rate = 44100, samples = static_cast<uint32_t>(rate * seconds), bytes = samples * 2;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f << "RIFF";
  u32(36 + bytes);
  f << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  f << "data";
  u32(bytes);
  f << std::string(bytes, '\0');
}

class SdlMixerTest : public ::testing::Test {
 protected:
  std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = "se/" + name;
    clip->name = name;
    clip->file = (dir / (name + ".wav")).string();
    clip->length = seconds;
    WriteWav(clip->file, seconds);
    return clip;
  }
  static AudioSource& Source(Host& host, std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto& s = host.scene().Create("speaker").AddComponent<AudioSource>();
    s.SetClip(std::move(clip));
    s.loop = loop;
    return s;
  }
  // Real playback runs on the audio thread: wait for it, but not forever.
  static bool StopsWithin(const AudioSource& s, float seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (s.IsPlaying() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !s.IsPlaying();
  }

  ::test::TempDir scratch;
  const fs::path dir = scratch.path;
  NullRenderer renderer;
};

TEST_F(SdlMixerTest, WithoutASoundDeviceClipsPlayForTheirLength) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  SdlMixer mixer;
  ASSERT_FALSE(mixer.audible());
  Host host(renderer, mixer);
  Log::Reset();
  AudioSource& once = Source(host, Clip("pop", 0.25f));
  AudioSource& looped = Source(host, Clip("hum", 0.25f), true);
  once.Play();
  looped.Play();
  EXPECT_TRUE(once.IsPlaying());
  host.Frame(0.1f);
  host.Frame(0.1f);
  EXPECT_TRUE(once.IsPlaying());
  host.Frame(0.1f);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(looped.IsPlaying());
  looped.Stop();
  EXPECT_FALSE(looped.IsPlaying());
}

TEST_F(SdlMixerTest, NoDeviceIsSaidOnceInTheLog) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Log::Reset();
  SdlMixer mixer;
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_NE(Log::Recent().front().find("simulated"), std::string::npos);
}

// The dummy driver consumes samples in real time without a sound card.
class SdlMixerAudibleTest : public SdlMixerTest {
 protected:
  void SetUp() override {
    mixer.emplace();
    if (!mixer->audible()) GTEST_SKIP() << "SDL was built without its dummy audio driver";
    host.emplace(renderer, *mixer);
  }
  void TearDown() override {
    host.reset();
    mixer.reset();
  }
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  std::optional<SdlMixer> mixer;
  std::optional<Host> host;
};

TEST_F(SdlMixerAudibleTest, ClipPlaysUntilItEndsOrLoops) {
  AudioSource& once = Source(*host, Clip("pop", 0.05f));
  AudioSource& looped = Source(*host, Clip("hum", 0.05f), true);
  once.Play();
  looped.Play();
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_TRUE(StopsWithin(once, 3));
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_TRUE(looped.IsPlaying());
  looped.Stop();
  EXPECT_FALSE(looped.IsPlaying());
}

// The pack's music is Ogg Vorbis: SDL_mixer decodes it like a WAV.
TEST_F(SdlMixerAudibleTest, AnOggClipIsDecodedAndPlays) {
  auto clip = std::make_shared<AudioClip>();
  clip->path = clip->name = "bgm_1";
  clip->file = std::string(PUCCO_TEST_RES) + "/sound/bgm_1.ogg";
  clip->length = 30;
  Log::Reset();
  AudioSource& music = Source(*host, clip);
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front();
  music.Stop();
}

TEST_F(SdlMixerAudibleTest, ChannelGivenToAnotherSourceNoLongerBelongsToTheOldOne) {
  AudioSource& first = Source(*host, Clip("pop", 0.05f));
  AudioSource& second = Source(*host, Clip("hum", 1), true);
  first.Play();
  int channel = first.channel;
  ASSERT_TRUE(StopsWithin(first, 3));
  second.Play();
  ASSERT_EQ(second.channel, channel) << "the freed channel is the first one free";
  EXPECT_FALSE(first.IsPlaying());
  first.Stop();
  EXPECT_TRUE(second.IsPlaying()) << "stopping the old owner must not silence the new one";
}

TEST_F(SdlMixerAudibleTest, VolumeMapsOntoTheChannel) {
  AudioSource& s = Source(*host, Clip("hum", 1), true);
  s.SetVolume(0.5f);
  s.Play();
  EXPECT_EQ(Mix_Volume(s.channel, -1), MIX_MAX_VOLUME / 2);
  s.SetVolume(1);
  EXPECT_EQ(Mix_Volume(s.channel, -1), MIX_MAX_VOLUME);
}

TEST_F(SdlMixerAudibleTest, UndecodableClipIsSilentAndLoggedOnce) {
  auto clip = Clip("broken", 0.05f);
  { std::ofstream(clip->file) << "not a wav"; }
  AudioSource& s = Source(*host, clip);
  Log::Reset();
  s.Play();
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(Log::Recent().size(), 1u);
}

// The browser decodes tunes itself, away from the frames: a source played while its clip is
// still on its way counts as playing and starts once the samples are there; a clip the platform
// does not decode is SDL_mixer's, as before.
struct PlatformTune {
  static inline std::string file;
  static inline bool ready = false;
  static inline int asked = 0;
  static SdlMixer::Decoding Decode(const std::string& f, unsigned char*& pcm, size_t& bytes) {
    if (f != file) return SdlMixer::Decoding::None;
    ++asked;
    if (!ready) return SdlMixer::Decoding::OnItsWay;
    bytes = 4 * 44100;  // a second of 16-bit stereo silence
    pcm = static_cast<unsigned char*>(SDL_calloc(bytes, 1));
    return SdlMixer::Decoding::Ready;
  }
};

TEST_F(SdlMixerAudibleTest, AClipThePlatformDecodesPlaysOnceItIsDecoded) {
  auto tune = Clip("tune", 0.05f);  // its file would last 0.05 s; the platform's samples last 1 s
  { std::ofstream(tune->file) << "not a wav: SDL_mixer never reads it"; }
  PlatformTune::file = tune->file;
  PlatformTune::ready = false;
  PlatformTune::asked = 0;
  SdlMixer::SetPlatformDecoder(&PlatformTune::Decode);
  Log::Reset();
  AudioSource& music = Source(*host, tune, true);
  AudioSource& effect = Source(*host, Clip("pop", 0.05f));
  music.SetVolume(0.5f);
  music.Play();
  effect.Play();
  EXPECT_TRUE(music.IsPlaying()) << "on its way counts as playing";
  EXPECT_LT(music.channel, 0);
  EXPECT_GE(effect.channel, 0) << "a clip the platform does not decode is SDL_mixer's";
  host->Frame(0.016f);
  EXPECT_LT(music.channel, 0) << "still on its way";
  PlatformTune::ready = true;
  host->Frame(0.016f);
  ASSERT_GE(music.channel, 0) << "decoded: it starts";
  EXPECT_EQ(Mix_Volume(music.channel, -1), MIX_MAX_VOLUME / 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(music.IsPlaying()) << "the platform's second of samples, not the file";
  const int asked = PlatformTune::asked;
  music.Stop();
  music.Play();
  EXPECT_EQ(PlatformTune::asked, asked) << "decoded once, kept with the clip";
  EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front();

  // Stopped while on its way: it never starts.
  auto other = Clip("other", 0.05f);
  PlatformTune::file = other->file;
  PlatformTune::ready = false;
  AudioSource& late = Source(*host, other, true);
  late.Play();
  late.Stop();
  EXPECT_FALSE(late.IsPlaying());
  PlatformTune::ready = true;
  host->Frame(0.016f);
  EXPECT_LT(late.channel, 0);
  EXPECT_FALSE(late.IsPlaying());
  SdlMixer::SetPlatformDecoder(nullptr);
}

}  // namespace
}  // namespace engine
