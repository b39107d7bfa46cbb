#pragma once
// An Ogg Vorbis file decoded whole for the mixer, on the desktop (the browser decodes tunes
// itself). Its pages may claim any length, and hours of silence fit in a few hundred kilobytes,
// so the bound on the samples is kept while decoding rather than read from the file.
#include <cstddef>
#include <string>

namespace engine {

struct OggSamples {
  unsigned char* pcm = nullptr;  // 16-bit, interleaved, in the machine's byte order; SDL_free it
  size_t bytes = 0;
  int channels = 0;
  int rate = 0;
};

// The samples in `out`; else false with nothing held and `error` saying why ("decodes to more
// than N bytes of sound", or the decoder's own complaint).
bool DecodeOgg(const std::string& file, size_t max_bytes, OggSamples& out, std::string& error);

}  // namespace engine
