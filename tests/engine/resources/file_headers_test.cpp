// A sound's length and size come from its header and last page: the bound counts 16-bit samples
// of every channel, the length is in seconds at the file's own rate, and a stream of no samples
// is no sound.
#include "engine/resources/file_headers.h"

#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/forged_ogg.h"

namespace engine {
namespace {

TEST(FileHeaders, AnOggIsMeasuredInSixteenBitSamplesAtItsOwnRate) {
  test::TempDir dir;
  const int64_t at_the_bound = SOUND_BYTES_MAX / 2;  // mono, two bytes a sample
  const struct {
    const char* what;
    int64_t claimed_frames;
    const char* refused;  // part of the reason; "" when it may be decoded
  } cases[] = {
      {"exactly the bound", at_the_bound, ""},
      {"one sample over", at_the_bound + 1, "holds 67108866 bytes of sound, over 67108864; not decoded"},
      {"no samples", 0, "is not an Ogg Vorbis sound"},
  };
  for (const auto& c : cases) {
    const std::string file = (dir.path / "tune.ogg").string();
    test::WriteForgedOgg(file, 1, c.claimed_frames);
    float seconds = -1;
    std::string error;
    const bool decodable = CheckOggFile(file, seconds, error);
    if (*c.refused) {
      EXPECT_FALSE(decodable) << c.what;
      EXPECT_NE(error.find(c.refused), std::string::npos) << c.what << ": " << error;
      continue;
    }
    EXPECT_TRUE(decodable) << c.what << ": " << error;
    EXPECT_FLOAT_EQ(seconds, static_cast<float>(static_cast<double>(c.claimed_frames) / test::FORGED_OGG_RATE)) << c.what;
  }
}

}  // namespace
}  // namespace engine
