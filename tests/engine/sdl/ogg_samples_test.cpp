#include "engine/sdl/ogg_samples.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/resources/file_headers.h"
#include "tests/support/files.h"
#include "tests/support/forged_ogg.h"

namespace engine {
namespace {

constexpr size_t BYTES_A_SECOND = 2 * test::FORGED_OGG_RATE;  // 16-bit mono

// Ten seconds whose last page claims one: the header passes, the decoding keeps the bound.
TEST(OggSamples, AFileThatClaimsLittleIsDecodedNoFurtherThanTheBound) {
  test::TempDir dir;
  const std::string file = (dir.path / "liar.ogg").string();
  test::WriteForgedOgg(file, 10, test::FORGED_OGG_RATE);
  float seconds = 0;
  std::string error;
  ASSERT_TRUE(CheckOggFile(file, seconds, error)) << "its pages claim a second: " << error;
  EXPECT_FLOAT_EQ(seconds, 1);

  OggSamples samples;
  EXPECT_FALSE(DecodeOgg(file, 4 * BYTES_A_SECOND, samples, error));
  EXPECT_EQ(error, "decodes to more than 64000 bytes of sound; not played");
  EXPECT_EQ(samples.pcm, nullptr);

  ASSERT_TRUE(DecodeOgg(file, 11 * BYTES_A_SECOND, samples, error)) << error;
  EXPECT_GT(samples.bytes, 9 * BYTES_A_SECOND) << "all that is there, whatever the pages claim";
  EXPECT_LE(samples.bytes, 10 * BYTES_A_SECOND);
  EXPECT_EQ(samples.channels, 1);
  EXPECT_EQ(samples.rate, test::FORGED_OGG_RATE);
  SDL_free(samples.pcm);
}

TEST(OggSamples, WhatIsNoVorbisIsToldWithNothingHeld) {
  test::TempDir dir;
  const auto file = dir.path / "not.ogg";
  test::WriteFile(file, std::string(5000, 'x'));
  OggSamples samples;
  std::string error;
  EXPECT_FALSE(DecodeOgg(file.string(), SOUND_BYTES_MAX, samples, error));
  EXPECT_EQ(error, "is not an Ogg Vorbis sound");
  EXPECT_EQ(samples.pcm, nullptr);
}

}  // namespace
}  // namespace engine
