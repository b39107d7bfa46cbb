#include "wav.hpp"

#include <fstream>
#include <stdexcept>

namespace artgen {

namespace {

// RIFF fields are little-endian whatever the host is.
void Put(std::ofstream& f, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int channels) {
  std::ofstream f(file, std::ios::binary);
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  const std::uint32_t block = static_cast<std::uint32_t>(channels * 2);
  f.write("RIFF", 4);
  Put(f, 36 + data_bytes, 4);
  f.write("WAVEfmt ", 8);
  Put(f, 16, 4);
  Put(f, 1, 2);  // PCM
  Put(f, static_cast<std::uint32_t>(channels), 2);
  Put(f, kSampleRate, 4);
  Put(f, kSampleRate * block, 4);
  Put(f, block, 2);
  Put(f, 16, 2);
  f.write("data", 4);
  Put(f, data_bytes, 4);
  for (std::int16_t s : samples) Put(f, static_cast<std::uint16_t>(s), 2);
  if (!f) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace artgen
