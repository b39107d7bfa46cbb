#include "engine/web/web_decoded_sounds.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/sdl/sdl_mixer.h"

namespace engine {
namespace {

// Module.pucco.sounds: a file's decoding, then its samples, until the mixer takes them. Shorter
// sounds decode in SDL_mixer in no time, and are left to it.
EM_JS(void, DecodeTunes, (const char* folder, int frequency), {
  const LONGEST_EFFECT = 64 * 1024;  // bytes of Ogg
  const sounds = Module.pucco.sounds = new Map();
  if (typeof OfflineAudioContext === 'undefined') return;
  const decoder = new OfflineAudioContext(2, 1, frequency);
  const walk = dir => FS.readdir(dir).filter(n => n !== '.' && n !== '..').forEach(name => {
    const path = dir + '/' + name;
    const stat = FS.stat(path);
    if (FS.isDir(stat.mode)) return walk(path);
    if (!name.endsWith('.ogg') || stat.size < LONGEST_EFFECT) return;
    const copy = FS.readFile(path).buffer;  // a copy of its own, which the decoder takes away
    sounds.set(path, null);
    decoder.decodeAudioData(copy).then(decoded => sounds.set(path, decoded), e => {
      console.error('sound: the browser cannot decode ' + path + ' (' + (e && e.message || e) + '): SDL_mixer will');
      sounds.delete(path);
    });
  });
  walk(UTF8ToString(folder));
});

// How many frames the browser decoded of a file; -1 when it is not decoding it, ON_ITS_WAY
// while it is still at work on it.
constexpr int ON_ITS_WAY = -2;
EM_JS(int, DecodedFrames, (const char* file), {
  const sounds = Module.pucco.sounds;
  const decoded = sounds && sounds.get(UTF8ToString(file));
  return decoded === null ? -2 : decoded ? decoded.length : -1;
});

// Copies `count` frames from `from` of each channel of a decoded file into memory (a mono file
// gives its one channel twice). The browser copies; the conversion to 16 bits is left to C.
EM_JS(void, CopyDecodedFrames, (const char* file, float* left, float* right, int from, int count), {
  const decoded = Module.pucco.sounds.get(UTF8ToString(file));
  decoded.copyFromChannel(HEAPF32.subarray(left >> 2, (left >> 2) + count), 0, from);
  decoded.copyFromChannel(HEAPF32.subarray(right >> 2, (right >> 2) + count),
                          decoded.numberOfChannels > 1 ? 1 : 0, from);
});

EM_JS(void, ForgetDecoded, (const char* file), { Module.pucco.sounds.delete(UTF8ToString(file)); });

int16_t ToSample(float value) {
  return static_cast<int16_t>(std::lrint(std::clamp(value * 32767.0f, -32768.0f, 32767.0f)));
}

// Until the first frame is shown a tune is on its way, even when the browser has decoded it: its
// samples wait for the frame after, out of the first frame's time (no page may sound before a tap).
bool first_frame_shown = false;

// The samples of a file the browser has decoded, as 16-bit stereo in memory from malloc, a slice
// at a time through a small buffer.
SdlMixer::Decoding Take(const std::string& file, unsigned char*& pcm, size_t& bytes) {
  const int frames = DecodedFrames(file.c_str());
  if (frames == ON_ITS_WAY || (frames >= 0 && !first_frame_shown)) return SdlMixer::Decoding::OnItsWay;
  if (frames < 0) return SdlMixer::Decoding::None;
  auto* out = static_cast<int16_t*>(std::malloc(static_cast<size_t>(frames) * 4));
  if (!out) return SdlMixer::Decoding::None;
  constexpr int SLICE = 8192;
  static float left[SLICE], right[SLICE];
  for (int from = 0; from < frames; from += SLICE) {
    const int count = std::min(SLICE, frames - from);
    CopyDecodedFrames(file.c_str(), left, right, from, count);
    int16_t* at = out + 2 * from;
    for (int i = 0; i < count; ++i) {
      at[2 * i] = ToSample(left[i]);
      at[2 * i + 1] = ToSample(right[i]);
    }
  }
  ForgetDecoded(file.c_str());
  pcm = reinterpret_cast<unsigned char*>(out);
  bytes = static_cast<size_t>(frames) * 4;
  return SdlMixer::Decoding::Ready;
}

}  // namespace

void WebDecodedSounds::Start(const std::string& folder) {
  DecodeTunes(folder.c_str(), SdlMixer::FREQUENCY);
  SdlMixer::SetPlatformDecoder(&Take);
}

void WebDecodedSounds::FirstFrameShown() { first_frame_shown = true; }

}  // namespace engine
