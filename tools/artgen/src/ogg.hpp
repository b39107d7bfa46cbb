#pragma once
// Ogg Vorbis writer for the pack's longer sounds: the music is most of the pack's bytes as PCM,
// and every SDL_mixer the game runs on (the browser's included) decodes Vorbis.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace artgen {

// Sounds at least this long are written as Ogg Vorbis; shorter ones stay PCM WAV, whose sharp
// starts a lossy codec would smear and whose bytes are few anyway.
inline constexpr double kOggMinSeconds = 0.5;

// `samples` is interleaved when channels is 2, at kSampleRate.
void WriteOgg(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int channels);

}  // namespace artgen
