// A file from outside is read only up to its bound: one of exactly the bound is read, one byte
// more is refused, and a file that opens but cannot be read says so; what is read is held in no
// more memory than the file needs, however large the bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/device/device.h"
#include "tests/support/files.h"

namespace engine {
namespace {

TEST(ReadFile, ReadsUpToItsBoundAndTellsWhatItCannotRead) {
  test::TempDir dir;
  constexpr size_t BOUND = 100;
  test::WriteFile(dir.path / "exact", std::string(BOUND, 'e'));
  test::WriteFile(dir.path / "over", std::string(BOUND + 1, 'o'));
  const struct {
    const char* name;
    bool reads;
    const char* error;
  } cases[] = {
      {"exact", true, ""},
      {"over", false, "is longer than 100 bytes"},
      {"missing", false, "cannot be read"},
      {".", false, "cannot be read"},  // a folder opens, and its read fails
  };
  for (const auto& c : cases) {
    std::string text = "stale", error;
    EXPECT_EQ(Device::ReadFile((dir.path / c.name).string(), BOUND, text, error), c.reads) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    if (c.reads) {
      EXPECT_EQ(text, std::string(BOUND, 'e'));
    }
  }
}

TEST(ReadFile, HoldsWhatTheFileNeedsNotTheBound) {
  // A 249-byte file once held the whole 1 MiB bound, zero-filled.
  constexpr size_t MIB = 1 << 20;
  test::TempDir dir;
  for (size_t bytes : {size_t{0}, size_t{249}, MIB}) {
    test::WriteFile(dir.path / "file", std::string(bytes, 'x'));
    std::string text, error;
    ASSERT_TRUE(Device::ReadFile((dir.path / "file").string(), MIB, text, error)) << error;
    EXPECT_EQ(text.size(), bytes);
    EXPECT_LE(text.capacity(), std::max<size_t>(2 * bytes, 64)) << bytes;
  }
}

TEST(ReadFile, AFileWhoseLengthIsUnknownIsReadWhole) {
  // The system says 0 bytes for it, as for a pipe; its text is longer.
  std::string text, error;
  ASSERT_TRUE(Device::ReadFile("/proc/self/status", 1 << 20, text, error)) << error;
  EXPECT_NE(text.find("VmRSS"), std::string::npos);
  EXPECT_FALSE(Device::ReadFile("/proc/self/status", 16, text, error));
  EXPECT_EQ(error, "is longer than 16 bytes");
}

}  // namespace
}  // namespace engine
