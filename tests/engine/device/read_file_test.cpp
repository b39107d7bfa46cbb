// A file from outside is read only up to its bound: one of exactly the bound is read, one byte
// more is refused, and a file that opens but cannot be read says so.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
