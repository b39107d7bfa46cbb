#include "engine/resources/file_headers.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t LittleEndian32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

std::string CheckPngHeader(const unsigned char* bytes, size_t size, int& width, int& height) {
  static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size < PNG_HEADER_BYTES || std::memcmp(bytes, SIGNATURE, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
    return "is not a PNG image";
  const uint32_t w = BigEndian32(bytes + 16), h = BigEndian32(bytes + 20);
  if (w == 0 || h == 0) return "is not a PNG image";
  if (w > PICTURE_SIDE_MAX || h > PICTURE_SIDE_MAX)
    return "claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels, over " +
           std::to_string(PICTURE_SIDE_MAX) + " on a side; not decoded";
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return {};
}

std::string CheckPngFile(const std::string& file, int& width, int& height) {
  unsigned char header[PNG_HEADER_BYTES];
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(header), sizeof header);
  return CheckPngHeader(header, static_cast<size_t>(in.gcount()), width, height);
}

std::string CheckWavFile(const std::string& file, float& seconds) {
  const std::string not_wav = "is not a WAV sound";
  std::ifstream in(file, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12)) return not_wav;
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return not_wav;
  uint32_t byte_rate = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    uint32_t size = LittleEndian32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return not_wav;
      byte_rate = LittleEndian32(fmt + 8);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (byte_rate == 0) return not_wav;
      if (size > SOUND_BYTES_MAX)
        return "holds " + std::to_string(size) + " bytes of sound, over " + std::to_string(SOUND_BYTES_MAX) +
               "; not decoded";
      seconds = static_cast<float>(size) / static_cast<float>(byte_rate);
      return {};
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return not_wav;
}

}  // namespace engine
