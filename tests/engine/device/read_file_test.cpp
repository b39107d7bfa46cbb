// Reading a file the game parses: whole up to its bound, refused past it, and held in no more
// memory than the file needs however large the bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/device/device.h"

namespace engine {
namespace {

constexpr size_t BOUND = 1 << 20;

class ReadFileTest : public ::testing::Test {
 protected:
  std::string Write(size_t bytes) {
    std::ofstream(path_, std::ios::binary) << std::string(bytes, 'x');
    return path_.string();
  }
  void TearDown() override { std::filesystem::remove(path_); }

 private:
  std::filesystem::path path_ =
      std::filesystem::temp_directory_path() / ("pucco-read-" + std::to_string(::getpid()) + ".json");
};

TEST_F(ReadFileTest, TakesUpToTheBoundInWhatTheFileNeeds) {
  struct Case {
    size_t bytes;
    bool taken;
  };
  for (const Case& c : {Case{0, true}, Case{249, true}, Case{BOUND, true}, Case{BOUND + 1, false}}) {
    std::string text = "left over", error;
    EXPECT_EQ(Device::ReadFile(Write(c.bytes), BOUND, text, error), c.taken) << c.bytes;
    EXPECT_EQ(text.size(), c.taken ? c.bytes : 0) << c.bytes;
    EXPECT_EQ(error.empty(), c.taken) << error;
    // A small file costs its own size, not the bound's (a 249-byte file once held a whole MiB).
    if (c.taken) {
      EXPECT_LE(text.capacity(), std::max<size_t>(2 * c.bytes, 64)) << c.bytes;
    }
  }
}

TEST(ReadFile, AFileWhoseLengthIsUnknownIsReadWhole) {
  // The system says 0 bytes for it, as for a pipe; its text is longer.
  std::string text, error;
  ASSERT_TRUE(Device::ReadFile("/proc/self/status", BOUND, text, error)) << error;
  EXPECT_NE(text.find("VmRSS"), std::string::npos);
  EXPECT_FALSE(Device::ReadFile("/proc/self/status", 16, text, error));
  EXPECT_EQ(error, "is longer than 16 bytes");
  EXPECT_FALSE(Device::ReadFile("/nonexistent/file.json", BOUND, text, error));
}

}  // namespace
}  // namespace engine
