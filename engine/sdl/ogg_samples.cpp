#ifndef __EMSCRIPTEN__
#include "engine/sdl/ogg_samples.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/fail.h"

namespace engine {
namespace {

// The decoder's own words for what stopped it.
std::string Complaint(long code) {
  switch (code) {
    case OV_ENOTVORBIS: return "is not an Ogg Vorbis sound";
    case OV_EBADHEADER: return "has a damaged Vorbis header";
    case OV_EBADLINK: return "has a damaged page";
    case OV_EREAD: return "cannot be read";
    default: return "cannot be decoded (Vorbis error " + std::to_string(code) + ")";
  }
}

// What a read asks for at a time; the buffer grows by at least this much.
constexpr size_t READ_BYTES = 1 << 16;

}  // namespace

bool DecodeOgg(const std::string& file, size_t max_bytes, OggSamples& out, std::string& error) {
  out = {};
  OggVorbis_File vf;
  if (const int opened = ov_fopen(file.c_str(), &vf); opened != 0) return Fail(error, Complaint(opened));
  const vorbis_info* info = ov_info(&vf, -1);
  const int channels = info->channels, rate = static_cast<int>(info->rate);
  // The pages' own length is only a first guess at the size: a forged one claims little.
  const ogg_int64_t claimed = ov_pcm_total(&vf, -1);
  const uint64_t frames = claimed > 0 ? std::min<uint64_t>(static_cast<uint64_t>(claimed), max_bytes) : 0;
  size_t capacity = static_cast<size_t>(std::min<uint64_t>(max_bytes, frames > 0 ? frames * 2 * channels : READ_BYTES));
  auto* pcm = static_cast<unsigned char*>(SDL_malloc(capacity));
  std::string fault = pcm ? "" : "is too big for the memory left";
  size_t bytes = 0;
  const int big_endian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
  for (int section = 0; fault.empty();) {
    if (bytes == capacity && capacity == max_bytes) {
      // Full at the bound: one sample more refuses the clip.
      char probe[64];
      const long more = ov_read(&vf, probe, sizeof probe, big_endian, 2, 1, &section);
      if (more == OV_HOLE) continue;
      if (more > 0) fault = "decodes to more than " + std::to_string(max_bytes) + " bytes of sound; not played";
      else if (more < 0) fault = Complaint(more);
      break;
    }
    if (bytes == capacity) {
      capacity = std::min(max_bytes, capacity + std::max(capacity, READ_BYTES));
      auto* grown = static_cast<unsigned char*>(SDL_realloc(pcm, capacity));
      if (!grown) fault = "is too big for the memory left";
      else pcm = grown;
      continue;
    }
    const int room = static_cast<int>(std::min(capacity - bytes, READ_BYTES));
    const long got = ov_read(&vf, reinterpret_cast<char*>(pcm + bytes), room, big_endian, 2, 1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap in the pages: the decoder goes on after it
    if (got < 0) fault = Complaint(got);
    else bytes += static_cast<size_t>(got);
  }
  ov_clear(&vf);
  if (fault.empty() && bytes == 0) fault = "holds no sound";
  if (!fault.empty()) {
    SDL_free(pcm);
    return Fail(error, fault);
  }
  out = {pcm, bytes, channels, rate};
  return true;
}

}  // namespace engine
#endif
