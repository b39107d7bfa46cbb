#pragma once
// An Ogg Vorbis file that lies about its length: `seconds` of 8 kHz mono silence whose last
// page claims `claimed_frames`. Hours of it take a few hundred kilobytes, built in a blink
// from one silent packet said again and again.
#include <cstdint>
#include <filesystem>

namespace test {

constexpr int FORGED_OGG_RATE = 8000;

void WriteForgedOgg(const std::filesystem::path& file, double seconds, int64_t claimed_frames);

}  // namespace test
