// A script's lines and JSON values come from outside: each is read within its bound, and the
// bound counts what it says it counts.
#include <gtest/gtest.h>

#include <sstream>

#include "app/automation/json_value.h"
#include "app/automation/line_reader.h"

namespace app {
namespace {

TEST(BoundedInput, AJsonValueNestsAtMostSixtyFourLevelsCountedOutsideItsStrings) {
  auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  const std::string deep_text(MAX_JSON_DEPTH + 1, '[');
  const struct {
    const char* what;
    std::string text;
    bool parses;
  } cases[] = {
      {"at the limit", nested(MAX_JSON_DEPTH), true},
      {"one deeper", nested(MAX_JSON_DEPTH + 1), false},
      {"brackets inside a string", "[\"" + deep_text + "\"]", true},
      {"brackets after an escaped quote, still inside the string", "\"a\\\"" + deep_text + "\"", true},
      {"objects count as arrays do", std::string(MAX_JSON_DEPTH, '[') + "{}" + std::string(MAX_JSON_DEPTH, ']'), false},
  };
  for (const auto& c : cases) {
    nlohmann::json value;
    std::string error;
    EXPECT_EQ(ParseJsonValue(c.text, value, error), c.parses) << c.what << ": " << error;
    if (!c.parses) {
      EXPECT_EQ(error.rfind("a JSON value nested deeper than 64 levels: \"", 0), 0u) << c.what << ": " << error;
    }
  }
}

TEST(BoundedInput, ALineIsAtMostItsBoundWithoutItsNewlineAndTheEndIsNoLine) {
  constexpr size_t MAX = 8;
  const struct {
    const char* what;
    std::string input;
    std::vector<LineRead> reads;  // then END
  } cases[] = {
      {"exactly the bound, then its newline", "12345678\nab", {LineRead::Line, LineRead::Line}},
      {"exactly the bound at the end", "12345678", {LineRead::Line}},
      {"one byte over", "123456789\n", {LineRead::TooLong}},
      {"a last newline starts no empty line", "a\n", {LineRead::Line}},
      {"an empty line is a line", "\n\n", {LineRead::Line, LineRead::Line}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    std::string line;
    for (LineRead expected : c.reads) EXPECT_EQ(ReadLine(in, line, MAX), expected) << c.what;
    if (c.reads.empty() || c.reads.back() != LineRead::TooLong) {
      EXPECT_EQ(ReadLine(in, line, MAX), LineRead::End) << c.what;
    }
  }
  std::istringstream in("12345678\n");
  std::string line;
  ASSERT_EQ(ReadLine(in, line, MAX), LineRead::Line);
  EXPECT_EQ(line, "12345678");
}

}  // namespace
}  // namespace app
