#pragma once
// 16-bit PCM RIFF/WAVE writer at the pack's one sample rate.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace artgen {

inline constexpr int kSampleRate = 44100;

// `samples` is interleaved when channels is 2.
void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int channels);

}  // namespace artgen
