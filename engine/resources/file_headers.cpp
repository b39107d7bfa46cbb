#include "engine/resources/file_headers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/core/fail.h"

namespace engine {
namespace {

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t LittleEndian32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint64_t LittleEndian64(const unsigned char* p) {
  return uint64_t(LittleEndian32(p)) | (uint64_t(LittleEndian32(p + 4)) << 32);
}

std::string TooMuchSound(uint64_t bytes) {
  return "holds " + std::to_string(bytes) + " bytes of sound, over " + std::to_string(SOUND_BYTES_MAX) + "; not decoded";
}

// An Ogg page header: "OggS", version, type, granule position (8), serial (4), sequence (4),
// checksum (4), segment count; the segment table follows.
constexpr size_t OGG_PAGE_HEADER = 27;
// The last page lies within this many bytes of the end (a page holds at most 65307).
constexpr size_t OGG_TAIL_BYTES = 65536 + OGG_PAGE_HEADER;

}  // namespace

bool CheckPngHeader(const unsigned char* bytes, size_t size, int& width, int& height, std::string& error) {
  static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size < PNG_HEADER_BYTES || std::memcmp(bytes, SIGNATURE, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
    return Fail(error, "is not a PNG image");
  const uint32_t w = BigEndian32(bytes + 16), h = BigEndian32(bytes + 20);
  if (w == 0 || h == 0) return Fail(error, "is not a PNG image");
  if (w > PICTURE_SIDE_MAX || h > PICTURE_SIDE_MAX)
    return Fail(error, "claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels, over " +
                           std::to_string(PICTURE_SIDE_MAX) + " on a side; not decoded");
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool CheckPngFile(const std::string& file, int& width, int& height, std::string& error) {
  unsigned char header[PNG_HEADER_BYTES];
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(header), sizeof header);
  return CheckPngHeader(header, static_cast<size_t>(in.gcount()), width, height, error);
}

bool CheckWavFile(const std::string& file, float& seconds, std::string& error) {
  const char* not_wav = "is not a WAV sound";
  std::ifstream in(file, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12)) return Fail(error, not_wav);
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return Fail(error, not_wav);
  uint32_t byte_rate = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    uint32_t size = LittleEndian32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return Fail(error, not_wav);
      byte_rate = LittleEndian32(fmt + 8);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (byte_rate == 0) return Fail(error, not_wav);
      if (size > SOUND_BYTES_MAX) return Fail(error, TooMuchSound(size));
      seconds = static_cast<float>(size) / static_cast<float>(byte_rate);
      return true;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return Fail(error, not_wav);
}

bool CheckOggFile(const std::string& file, float& seconds, std::string& error) {
  const char* not_ogg = "is not an Ogg Vorbis sound";
  std::ifstream in(file, std::ios::binary);
  // The first page holds the identification header alone: "\x01vorbis", version, channels, rate.
  unsigned char first[OGG_PAGE_HEADER + 1 + 16];
  if (!in.read(reinterpret_cast<char*>(first), sizeof first)) return Fail(error, not_ogg);
  if (std::memcmp(first, "OggS", 4) != 0 || first[26] != 1 || std::memcmp(first + 28, "\x01vorbis", 7) != 0)
    return Fail(error, not_ogg);
  const unsigned char* id = first + 28 + 7;
  const uint32_t channels = id[4], rate = LittleEndian32(id + 5);
  if (LittleEndian32(id) != 0 || channels == 0 || rate == 0) return Fail(error, not_ogg);
  const uint32_t serial = LittleEndian32(first + 14);

  // The length is the granule position (samples per channel) of the stream's last page.
  in.seekg(0, std::ios::end);
  const auto size = static_cast<size_t>(in.tellg());
  const size_t tail = std::min(size, OGG_TAIL_BYTES);
  std::string bytes(tail, '\0');
  in.seekg(static_cast<std::streamoff>(size - tail));
  if (!in.read(bytes.data(), static_cast<std::streamsize>(tail))) return Fail(error, not_ogg);
  for (size_t at = bytes.rfind("OggS"); at != std::string::npos && at + OGG_PAGE_HEADER <= tail;
       at = at == 0 ? std::string::npos : bytes.rfind("OggS", at - 1)) {
    const auto* page = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    if (LittleEndian32(page + 14) != serial) continue;
    const uint64_t frames = LittleEndian64(page + 6);
    if (frames == 0 || frames == ~uint64_t(0)) return Fail(error, not_ogg);
    // Decoded to 16-bit samples, as the mixer holds them.
    const uint64_t decoded = frames * channels * 2;
    if (decoded > SOUND_BYTES_MAX) return Fail(error, TooMuchSound(decoded));
    seconds = static_cast<float>(static_cast<double>(frames) / rate);
    return true;
  }
  return Fail(error, not_ogg);
}

}  // namespace engine
