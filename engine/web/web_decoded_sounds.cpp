#include "engine/web/web_decoded_sounds.h"

#include <emscripten.h>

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

// The samples of a file the browser has decoded, as 16-bit stereo in memory from malloc; 0 when
// it is not decoding it, 1 while it is still at work on it.
EM_JS(unsigned char*, TakeDecodedTune, (const char* file, size_t* bytes), {
  const sounds = Module.pucco.sounds;
  const path = UTF8ToString(file);
  const decoded = sounds && sounds.get(path);
  if (decoded === null) return 1;
  if (!decoded) return 0;
  sounds.delete(path);
  const frames = decoded.length;
  const left = decoded.getChannelData(0);
  const right = decoded.numberOfChannels > 1 ? decoded.getChannelData(1) : left;
  const at = _malloc(frames * 4);
  if (!at) return 0;
  const out = HEAP16.subarray(at >> 1, (at >> 1) + frames * 2);
  for (let i = 0; i < frames; ++i) {
    out[2 * i] = Math.max(-32768, Math.min(32767, Math.round(left[i] * 32767)));
    out[2 * i + 1] = Math.max(-32768, Math.min(32767, Math.round(right[i] * 32767)));
  }
  HEAPU32[bytes >> 2] = frames * 4;
  return at;
});

SdlMixer::Decoding Take(const std::string& file, unsigned char*& pcm, size_t& bytes) {
  unsigned char* taken = TakeDecodedTune(file.c_str(), &bytes);
  if (taken == reinterpret_cast<unsigned char*>(1)) return SdlMixer::Decoding::OnItsWay;
  pcm = taken;
  return taken ? SdlMixer::Decoding::Ready : SdlMixer::Decoding::None;
}

}  // namespace

void WebDecodedSounds::Start(const std::string& folder) {
  DecodeTunes(folder.c_str(), SdlMixer::FREQUENCY);
  SdlMixer::SetPlatformDecoder(&Take);
}

}  // namespace engine
