// Outside bytes in a log or error line: every byte outside printable ASCII escaped, the text cut
// at its bound and said to be cut only when it was.
#include "engine/core/quoted.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Quoted, EscapesWhatIsNotPrintableAndCutsOnlyWhatIsOverTheBound) {
  const std::string limit(QUOTED_BYTES, 'x');
  const struct {
    std::string text, quoted;
  } cases[] = {
      {"plain words", "\"plain words\""},
      {"del\x7f" "end", "\"del\\x7fend\""},
      {"\x1f\x80\xff", "\"\\x1f\\x80\\xff\""},
      {"a\nb\r\t\"\\", "\"a\\nb\\r\\t\\\"\\\\\""},
      {limit, "\"" + limit + "\""},
      {limit + "y", "\"" + limit + "\"... (41 bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.text), c.quoted) << c.text;

  EXPECT_EQ(Escaped("abc", 3), "abc");
  EXPECT_EQ(Escaped("abcd", 3), "abc...");
  EXPECT_EQ(Escaped("line\nbreak\x7f", PATH_BYTES), "line\\nbreak\\x7f");
}

}  // namespace
}  // namespace engine
